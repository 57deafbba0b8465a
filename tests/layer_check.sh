#!/usr/bin/env bash
# Every folder of the source is one layer and includes only itself and the
# layers below it. Reads every #include "..." under src/ and fails, naming
# the file and line, when one reaches up. With a second argument (the tests
# folder) the test programs are held to the layer they test as well.
set -euo pipefail
src="$1"
tests="${2:-}"

# From the bottom up.
layers=(platform workspace ui view files formats browse edit drawing shell commands)
declare -A level
for i in "${!layers[@]}"; do level[${layers[$i]}]=$i; done

status=0
check() {  # check FILE LAYER
  local file="$1" layer="$2" n=0 line target
  while IFS= read -r line; do
    n=$((n + 1))
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"/]+)/ ]] || continue
    target="${BASH_REMATCH[1]}"
    [ -n "${level[$target]+x}" ] || continue  # a folder that is not a layer (support/ of the tests)
    if [ "${level[$target]}" -gt "${level[$layer]}" ]; then
      echo "$file:$n: the $layer layer includes $target, a layer above it" >&2
      status=1
    fi
  done <"$file"
}

for dir in "$src"/*/; do
  layer=$(basename "$dir")
  [ -n "${level[$layer]+x}" ] || continue  # tools/ builds from the whole program
  while IFS= read -r -d '' file; do check "$file" "$layer"; done < <(find "$dir" \( -name '*.h' -o -name '*.cpp' \) -print0)
done
if [ -n "$tests" ]; then
  for dir in "$tests"/*/; do
    layer=$(basename "$dir")
    [ -n "${level[$layer]+x}" ] || continue
    while IFS= read -r -d '' file; do check "$file" "$layer"; done < <(find "$dir" \( -name '*.h' -o -name '*.cpp' \) -print0)
  done
fi
# A folder under src/ that the list above does not know is a layer nobody placed.
for dir in "$src"/*/; do
  layer=$(basename "$dir")
  [ "$layer" = tools ] || [ -n "${level[$layer]+x}" ] || { echo "$dir: a folder that is not in the layer list" >&2; status=1; }
done
[ $status -eq 0 ] && echo "layers: every include runs down"
exit $status
