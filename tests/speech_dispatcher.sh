#!/usr/bin/env bash
# --speak says through speech-dispatcher what --speak-log writes: a daemon of
# the test's own (a socket in a scratch folder, and a voice that writes what
# it is given to a file, as no sound card may be there) hears the texts in
# their order. Where the daemon cannot be started, or the program was built
# without it, the test is skipped (exit 77), saying why.
set -u
korvane=$1
skip() { echo "speech-dispatcher test skipped: $*"; exit 77; }
command -v speech-dispatcher >/dev/null || skip "speech-dispatcher is not installed (scripts/install-deps.sh --test)"
work=$(mktemp -d)
daemon=""
cleanup() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/conf/modules" "$work/home" "$work/log" "$work/cwd"
cp "$2" "$work/cwd/KORVANE.TMP"

# Nobody there: the program says so and does not start.
if SPEECHD_ADDRESS="unix_socket:$work/nobody" "$korvane" --headless --keys-text x --cwd "$work/cwd" --out "$work" \
     --speak > "$work/out" 2>&1; then
  echo "--speak with no speech-dispatcher to reach started anyway"; exit 1
fi
grep -q "not available" "$work/out" && skip "$(head -1 "$work/out")"
grep -q "^korvane: --speak: speech-dispatcher cannot be reached" "$work/out" || { cat "$work/out"; exit 1; }

cat > "$work/conf/speechd.conf" <<CONF
AddModule "record" "sd_generic" "record.conf"
DefaultModule record
LanguageDefaultModule "en" "record"
DefaultLanguage "en"
AudioOutputMethod "libao"
CONF
cat > "$work/conf/modules/record.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $work/heard"
AddVoice "en" "MALE1" "plain"
GenericLanguage "en" "english" "utf-8"
CONF
echo "default_driver=null" > "$work/home/.libao"
HOME="$work/home" speech-dispatcher -d -C "$work/conf" -c unix_socket -S "$work/socket" -P "$work/pid" \
  -L "$work/log" -t 30 > "$work/daemon.out" 2>&1
for _ in $(seq 50); do [ -S "$work/socket" ] && [ -s "$work/pid" ] && break; sleep 0.1; done
[ -s "$work/pid" ] && daemon=$(cat "$work/pid")
[ -S "$work/socket" ] || skip "the daemon did not start here: $(tail -1 "$work/daemon.out")"

# The title screen and a walk down the main menu.
SPEECHD_ADDRESS="unix_socket:$work/socket" "$korvane" --headless --keys-text '{Enter}{Down}{Down}{Down}' \
  --cwd "$work/cwd" --out "$work" --speak --speak-log "$work/said" || { echo "the run failed"; exit 1; }
# Each moment is one utterance, its texts joined into sentences, and the next
# moment cuts it short, as a screen reader stops at the next key: what is
# heard is some of what was said, in its order, and the last of it. The voice
# writes a sentence a line; both are compared without the full stops.
plain() { tr -d '.' | tr -s ' ' | sed 's/^ //; s/ $//'; }
last=$(tail -1 "$work/said" | plain)
for _ in $(seq 50); do [ "$(tail -1 "$work/heard" 2>/dev/null | plain)" = "$last" ] && break; sleep 0.1; done
[ "$(tail -1 "$work/heard" 2>/dev/null | plain)" = "$last" ] || { echo "the last text, \"$last\", was not heard last"; cat "$work/heard"; exit 1; }
said=$(plain < "$work/said" | tr '\n' ' ')
rest=$said
while IFS= read -r line; do
  line=$(plain <<< "$line")
  [ -z "$line" ] && continue
  case "$rest" in
    *"$line"*) rest=${rest#*"$line"} ;;
    *) echo "heard \"$line\", which was not said, or not there"; echo "said: $said"; exit 1 ;;
  esac
done < "$work/heard"
echo "speech-dispatcher heard $(grep -c . "$work/heard") sentences of the $(wc -l < "$work/said") texts, in their order"
