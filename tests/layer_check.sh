#!/usr/bin/env bash
# Every folder of the source is one layer and includes only itself and the
# layers below it; the hosts that show the PC are included by no layer, and
# each host includes only the PC, itself and the hosts before it; the ways in
# beside the interactive program may use every layer and host, and nothing
# includes them. The lists are the ones src/CMakeLists.txt builds from
# (KORVANE_LAYERS, KORVANE_HOSTS and KORVANE_ENTRIES). Reads every #include "..." under src/ and fails, naming the
# file and line, when one reaches up. With a second argument (the tests
# folder) the test programs are held to the layer they test as well; tests,
# like main.cpp and the benchmark, are hosts of their own and may use any host.
set -euo pipefail
src="$1"
tests="${2:-}"

read_list() {  # read_list NAME: the folders of set(NAME ...) in src/CMakeLists.txt
  sed -n "s/^[[:space:]]*set($1[[:space:]]\+\(.*\))[[:space:]]*$/\1/p" "$src/CMakeLists.txt"
}
read -ra layers <<<"$(read_list KORVANE_LAYERS)"
read -ra hosts <<<"$(read_list KORVANE_HOSTS)"
read -ra entries <<<"$(read_list KORVANE_ENTRIES)"
if [ ${#layers[@]} -eq 0 ] || [ ${#hosts[@]} -eq 0 ]; then
  echo "$src/CMakeLists.txt: no KORVANE_LAYERS or KORVANE_HOSTS list" >&2
  exit 1
fi
declare -A level kind
for i in "${!layers[@]}"; do level[${layers[$i]}]=$i; kind[${layers[$i]}]=layer; done
for i in "${!hosts[@]}"; do level[${hosts[$i]}]=$i; kind[${hosts[$i]}]=host; done
for entry in "${entries[@]}"; do level[$entry]=0; kind[$entry]=entry; done

folder_of() {  # folder_of INCLUDE: the layer or host an include names, or nothing
  local path="$1" folder
  for folder in "${!kind[@]}"; do
    if [[ "$path" == "$folder"/* && "${path#"$folder"/}" != */* ]]; then
      echo "$folder"
      return 0
    fi
  done
  return 0
}

status=0
check() {  # check FILE FOLDER [test]
  local file="$1" from="$2" test="${3:-}" n=0 line target
  while IFS= read -r line; do
    n=$((n + 1))
    # SDL and libpng are the desktop hosts' own: the PC and the program never see them.
    if [[ -z "$test" && "${kind[$from]}" = layer && "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL|png\.h) ]]; then
      echo "$file:$n: the $from layer includes ${BASH_REMATCH[1]}, which only a host may" >&2
      status=1
    fi
    [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=$(folder_of "${BASH_REMATCH[1]}")
    [ -n "$target" ] || continue  # a file beside it, or support/ of the tests
    [ "${kind[$from]}" = entry ] && [ "$target" != "$from" ] && continue  # a way in uses everything
    if [ "${kind[$target]}" = entry ]; then
      [ "$target" = "$from" ] && continue
      echo "$file:$n: the $from ${kind[$from]} includes $target, a way in that only main.cpp starts" >&2
      status=1
    elif [ "${kind[$target]}" = host ]; then
      [ -n "$test" ] && continue
      if [ "${kind[$from]}" = layer ]; then
        echo "$file:$n: the $from layer includes $target, a host" >&2
        status=1
      elif [ "${level[$target]}" -gt "${level[$from]}" ]; then
        echo "$file:$n: the $from host includes $target, a host after it" >&2
        status=1
      fi
    elif [ "${kind[$from]}" = host ]; then
      if [ "$target" != "${layers[0]}" ]; then
        echo "$file:$n: the $from host includes $target; a host sees only the ${layers[0]} layer" >&2
        status=1
      fi
    elif [ "${level[$target]}" -gt "${level[$from]}" ]; then
      echo "$file:$n: the $from layer includes $target, a layer above it" >&2
      status=1
    fi
  done <"$file"
}

check_folders() {  # check_folders ROOT [test]
  local root="$1" folder file
  for folder in "${!kind[@]}"; do
    [ -d "$root/$folder" ] || continue
    while IFS= read -r -d '' file; do check "$file" "$folder" "${2:-}"; done \
      < <(find "$root/$folder" -maxdepth 1 \( -name '*.h' -o -name '*.cpp' \) -print0)
  done
}
check_folders "$src"
[ -z "$tests" ] || check_folders "$tests" test

# A folder of source under src/ that neither list knows is a layer nobody placed.
while IFS= read -r folder; do
  [ "$folder" = tools ] || [ -n "${kind[$folder]+x}" ] ||
    { echo "$src/$folder: a folder that is not in the layer or host list" >&2; status=1; }
done < <(find "$src" -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sed "s#^$src/##" | sort -u)
[ $status -eq 0 ] && echo "layers: every include runs down"
exit $status
