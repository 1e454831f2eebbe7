#!/usr/bin/env bash
# numora print: two runs continue the numbering, --dry-run changes nothing,
# and every usage error gives status 2 with one line on stderr.
#   cli_print.sh NUMORA LAYOUT_TEXT_FILE
set -u
numora=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
command -v pdftotext >/dev/null || { echo "pdftotext is missing (poppler-utils)"; exit 77; }

# A 2 X 2 layout, order 3 (numbers run across the page), start 41, in the
# Data folder where the program keeps its layouts.
data=$XDG_DATA_HOME/Numbering/Data
mkdir -p "$data"
cp "$2" "$data/Shop.2x2"
cp "$data/Shop.2x2" "$work/original"

out=$("$numora" print Shop --pages 3 --pdf "$work/one.pdf" 2>"$work/err") || fail "first run: status $? ($(cat "$work/err"))"
grep -q 'position 1 (2 cm, 5 cm): No:000041 to No:000045' <<<"$out" || fail "first run, position 1: $out"
grep -q 'position 2 (17 cm, 5 cm): No:000042 to No:000046' <<<"$out" || fail "first run, position 2: $out"
grep -q 'printed 3 pages to' <<<"$out" || fail "first run summary: $out"
grep -q $'^Counter 00 =47\r$' "$data/Shop.2x2" || fail "start number not moved on to 47: $(grep 'Counter 00' "$data/Shop.2x2")"
text=$(pdftotext "$work/one.pdf" - | tr -s '\n' ' ')
for n in 41 42 43 44 45 46; do grep -q "No:0000$n" <<<"$text" || fail "No:0000$n missing from the first PDF"; done
grep -q "No:000047" <<<"$text" && fail "the first PDF holds No:000047"

out=$("$numora" print Shop.2x2 --pages 2 --pdf "$work/two.pdf" 2>"$work/err") || fail "second run: status $?"
grep -q 'position 1 (2 cm, 5 cm): No:000047 to No:000049' <<<"$out" || fail "second run continues at 47: $out"
grep -q $'^Counter 00 =51\r$' "$data/Shop.2x2" || fail "start number not moved on to 51"

# A dry run prints the same lines and leaves everything as it was.
cp "$data/Shop.2x2" "$work/before-dry"
out=$("$numora" print "$data/Shop.2x2" --pages 2 --pdf "$work/dry.pdf" --dry-run 2>"$work/err") || fail "dry run: status $?"
grep -q 'position 1 (2 cm, 5 cm): No:000051 to No:000053' <<<"$out" || fail "dry run lines: $out"
cmp -s "$data/Shop.2x2" "$work/before-dry" || fail "the dry run changed the layout"
[ -e "$work/dry.pdf" ] && fail "the dry run wrote a PDF"

# Printing that fails writes nothing back.
"$numora" print Shop.2x2 --pages 2 --pdf "$work/no/such/folder/x.pdf" >/dev/null 2>"$work/err"
[ $? -eq 1 ] || fail "a failed print should give status 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a failed print should say one line: $(cat "$work/err")"
cmp -s "$data/Shop.2x2" "$work/before-dry" || fail "a failed print changed the layout"

# Usage errors: status 2 and one clear line.
check_usage() {
  local what=$1; shift
  "$numora" print "$@" >/dev/null 2>"$work/err"
  local rc=$?
  [ $rc -eq 2 ] || fail "$what: status $rc, expected 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: expected one line on stderr, got: $(cat "$work/err")"
}
check_usage "missing file" Nowhere.2x2 --pages 2 --pdf "$work/x.pdf"
check_usage "page count 0" Shop.2x2 --pages 0 --pdf "$work/x.pdf"
check_usage "page count word" Shop.2x2 --pages ten --pdf "$work/x.pdf"
check_usage "page count too large" Shop.2x2 --pages 100000 --pdf "$work/x.pdf"
check_usage "no page count" Shop.2x2 --pdf "$work/x.pdf"
check_usage "unknown printer" Shop.2x2 --pages 2 --printer "No Such Printer"
check_usage "unknown option" Shop.2x2 --pages 2 --colour
check_usage "option given twice" Shop.2x2 --pages 2 --pages 3 --pdf "$work/x.pdf"
check_usage "two-page option with one page" Shop.2x2 --pages 1 --two-page --pdf "$work/x.pdf"
# 999,999,999,999,990 and 24 numbers would pass the highest number that prints.
sed 's/^Counter 00 =.*/Counter 00 =999999999999990\r/' "$data/Shop.2x2" >"$data/Big.2x2"
cp "$data/Big.2x2" "$work/big-before"
check_usage "numbers past 999,999,999,999,999" Big.2x2 --pages 6 --pdf "$work/x.pdf"
cmp -s "$data/Big.2x2" "$work/big-before" || fail "a refused run changed the layout"
[ -e "$work/x.pdf" ] && fail "a refused run wrote a PDF"
cmp -s "$data/Shop.2x2" "$work/before-dry" || fail "a usage error changed the layout"
check_usage "unknown code" Shop.2x2 --pages 2 --code pdf417 --pdf "$work/x.pdf"
# An EAN-13 holds numbers of up to 12 digits: the run from 999,999,999,999
# is refused at its second number, named, and nothing is printed or moved;
# refused for what was asked, like the other checks before a run: status 2.
sed 's/^Counter 00 =.*/Counter 00 =999999999999\r/' "$data/Shop.2x2" >"$data/Long.2x2"
cp "$data/Long.2x2" "$work/long-before"
"$numora" print Long.2x2 --pages 1 --code ean13 --pdf "$work/x.pdf" >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 2 ] || fail "an EAN-13 past 12 digits: status $rc, expected 2"
grep -q '"No:1000000000000"' "$work/err" || fail "the refusal does not name No:1000000000000: $(cat "$work/err")"
cmp -s "$data/Long.2x2" "$work/long-before" || fail "a refused code changed the layout"
[ -e "$work/x.pdf" ] && fail "a refused code wrote a PDF"
grep -q 'could not print' "$work/err" && fail "a refused code blames the printer: $(cat "$work/err")"
# Its dry run says no as well.
"$numora" print Long.2x2 --pages 1 --code ean13 --pdf "$work/x.pdf" --dry-run >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 2 ] && grep -q '"No:1000000000000"' "$work/err" || fail "dry run of an EAN-13 past 12 digits: status $rc, $(cat "$work/err")"

"$numora" --help | grep -q 'numora print LAYOUT --pages N' || fail "--help does not show the print command"

# The journal: the layout put back to start 41 would print 41 to 46 again.
cp "$work/original" "$data/Shop.2x2"
"$numora" print Shop --pages 2 --pdf "$work/again.pdf" >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 3 ] || fail "a run of numbers printed before: status $rc, expected 3"
grep -q 'No:000041 to No:000043 at position 1: run 1' "$work/err" || fail "the refusal names the range: $(cat "$work/err")"
[ -e "$work/again.pdf" ] && fail "a refused run wrote a PDF"
cmp -s "$data/Shop.2x2" "$work/original" || fail "a refused run changed the layout"
out=$("$numora" print Shop --pages 2 --pdf "$work/again.pdf" --allow-duplicates 2>"$work/err") || fail "--allow-duplicates: status $?"
grep -q 'printed 2 pages' <<<"$out" || fail "--allow-duplicates did not print: $out"

out=$("$numora" journal --number "No:000045" 2>"$work/err") || fail "journal --number: status $?"
grep -q '^No:000045: run 1 (.*layout Shop), page 3, position 1$' <<<"$out" || fail "journal --number: $out"
out=$("$numora" journal --number 45 2>"$work/err") || fail "journal --number 45: status $?"
grep -q '^No:000045: run 1 (.*layout Shop), page 3, position 1$' <<<"$out" || fail "journal --number 45, run 1: $out"
"$numora" journal --layout hOP | grep -q 'Shop' || fail "journal --layout takes part of a name"
[ "$("$numora" journal | wc -l)" -eq 4 ] || fail "journal lists four runs (one failed): $("$numora" journal)"
"$numora" journal --layout Nothing | grep -q . && fail "journal --layout filters"
"$numora" journal | tail -1 | grep -qF "  to $work/one.pdf  Shop  " || fail "the journal names the PDF written: $("$numora" journal | tail -1)"

# Pages 2 to 3 of the first run again: the same texts where they stood.
out=$("$numora" reprint 1 --pages 2-3 --pdf "$work/reprint.pdf" 2>"$work/err") || fail "reprint: status $? ($(cat "$work/err"))"
pdftotext -f 2 -l 3 -bbox "$work/one.pdf" - | grep '<word' >"$work/one-words"
pdftotext -bbox "$work/reprint.pdf" - | grep '<word' >"$work/reprint-words"
[ -s "$work/reprint-words" ] || fail "the reprint holds no text"
cmp -s "$work/one-words" "$work/reprint-words" || fail "the reprint differs from pages 2 to 3: $(diff "$work/one-words" "$work/reprint-words" | head -5)"
cmp -s "$data/Shop.2x2" "$work/original" && fail "the layout should have moved on with the --allow-duplicates run"
"$numora" journal | head -1 | grep -q 'reprint of run 1, pages 2 to 3' || fail "the reprint is journaled: $("$numora" journal | head -1)"
"$numora" reprint 9 --pdf "$work/x.pdf" >/dev/null 2>&1; [ $? -eq 2 ] || fail "reprint of a run that does not exist: status 2"

# Only what printed is printed again (status 2, one line): not failed run 3,
# not page 4 of run 1; a run that printed has no rest, which takes no pages;
# the next run still writes its own file.
cp "$work/reprint.pdf" "$work/reprint-before.pdf"
for args in "3" "1 --pages 2-4" "1 --rest" "3 --rest --pages 1-1"; do
  "$numora" reprint $args --pdf "$work/reprint.pdf" >/dev/null 2>"$work/err"
  [ $? -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] || fail "reprint $args: status 2 and one line: $(cat "$work/err")"
  cat "$work/err" >>"$work/refusals"
done
grep -q 'run 3 cannot be printed again: it failed' "$work/refusals" && grep -q 'run 1 printed pages 1 to 3' "$work/refusals" &&
  grep -q 'run 1 has no rest to print: it printed$' "$work/refusals" ||
  fail "the refusals name the outcome and the pages printed: $(cat "$work/refusals")"
"$numora" print Shop --pages 1 --pdf "$work/next.pdf" --allow-duplicates >/dev/null 2>&1 || fail "the next run: status $?"
pdftotext "$work/next.pdf" - | grep -q 'No:0000' || fail "the next run's file holds its numbers"
cmp -s "$work/reprint.pdf" "$work/reprint-before.pdf" || fail "a refused reprint or the next run wrote the reprint's file"

# No message shows a password; one warning while the INI holding it is readable.
mkdir -p "$XDG_CONFIG_HOME/Numora" && ini=$XDG_CONFIG_HOME/Numora/Numora.ini
"$numora" journal --journal 'postgresql://clerk:s3cret@db.shop:54x/receipts' >/dev/null 2>"$work/err"
grep -q 'clerk:\*\*\*@db.shop' "$work/err" || fail "the URL is named without its password: $(cat "$work/err")"
printf '[Journal]\nurl=postgresql://clerk:s3cret@127.0.0.1:1/receipts\n' >"$ini" && chmod 644 "$ini"
"$numora" journal >/dev/null 2>>"$work/err"
[ "$(grep -c 'warning: .*Numora.ini holds the shared journal.s password' "$work/err")" -eq 1 ] || fail "one warning: $(cat "$work/err")"
grep -q s3cret "$work/err" && fail "a password was shown: $(cat "$work/err")"
chmod 600 "$ini" && "$numora" journal 2>&1 | grep -q warning && fail "a warning for a file only its owner reads"
rm "$ini"
# A layout's name reaches the terminal without its control characters.
cp "$work/original" "$data/Esc"$'\e'"]0;x"$'\a'".2x2"
"$numora" print "Esc"$'\e'"]0;x"$'\a'".2x2" --pages 1 --pdf "$work/esc.pdf" --allow-duplicates >"$work/out" 2>&1
"$numora" journal >>"$work/out" 2>&1
grep -q 'Esc?]0;x?' "$work/out" && ! grep -q $'[\e\a]' "$work/out" || fail "control characters shown: $(cat -v "$work/out")"

# A damaged journal refuses until a new one is started by choice; the
# damaged file is kept.
journal=$XDG_DATA_HOME/Numbering/journal.sqlite
head -c 8192 /dev/urandom >"$journal"
cp "$journal" "$work/damaged"
cp "$data/Shop.2x2" "$work/before-damaged"
"$numora" print Shop --pages 2 --pdf "$work/damaged.pdf" >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 1 ] || fail "a damaged journal: status $rc, expected 1"
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "$journal is damaged.*--start-new" "$work/err" ||
  fail "a damaged journal: one line naming it: $(cat "$work/err")"
[ -e "$work/damaged.pdf" ] && fail "a damaged journal: a PDF was written"
cmp -s "$data/Shop.2x2" "$work/before-damaged" || fail "a damaged journal: the layout moved on"
"$numora" journal >/dev/null 2>&1 && fail "a damaged journal is listed as if sound"
cmp -s "$journal" "$work/damaged" || fail "the damaged journal was changed"
"$numora" journal --start-new >"$work/out" 2>&1 || fail "--start-new: status $? ($(cat "$work/out"))"
cmp -s "$(ls "$journal".damaged-*)" "$work/damaged" || fail "--start-new keeps the damaged file"
"$numora" print Shop --pages 2 --pdf "$work/damaged.pdf" >/dev/null 2>"$work/err" ||
  fail "a new journal prints: status $? ($(cat "$work/err"))"
"$numora" journal --start-new >/dev/null 2>&1 && fail "--start-new over a sound journal"

# A [Journal] url with a comma (in its password) is the shared journal, not
# this machine's; one not understood refuses. No line shows the password.
mkdir -p "$XDG_CONFIG_HOME/Numora"
for url in "postgresql://clerk:s3,cret@127.0.0.1:1/receipts" "postgresql://clerk:s3,cret@127.0.0.1:1/"; do
  printf '[Journal]\nurl=%s\n' "$url" >"$XDG_CONFIG_HOME/Numora/Numora.ini"
  chmod 600 "$XDG_CONFIG_HOME/Numora/Numora.ini" # a password readable by others adds a warning line
  "$numora" print Shop --pages 2 --pdf "$work/comma.pdf" >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 1 ] || fail "url=$url: status $rc, expected 1 ($(cat "$work/err"))"
  [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "127.0.0.1:1" "$work/err" ||
    fail "url=$url: one line naming the server: $(cat "$work/err")"
  grep -q "s3,cret" "$work/err" && fail "url=$url: the password is shown"
  [ -e "$work/comma.pdf" ] && fail "url=$url: a PDF was written"
done
rm "$XDG_CONFIG_HOME/Numora/Numora.ini"

# An option given twice is a usage error for every command (its second value
# would win unseen); --opt=value reads as --opt value.
for args in "journal --layout a --layout=b" "journal --close 1 --printed --printed" \
  "reprint 1 --pdf=$work/y.pdf --pdf $work/y.pdf"; do
  "$numora" $args >/dev/null 2>"$work/err"
  rc=$?
  [ $rc -eq 2 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q '^numora [a-z]*: --[a-z]* is given twice' "$work/err" ||
    fail "$args: status $rc, expected 2 and one line: $(cat "$work/err")"
done
# A reprint whose end the journal cannot record says so as print does:
# status 4 and the line that closes the run.
if command -v sqlite3 >/dev/null; then
  sqlite3 "$journal" "CREATE TRIGGER no_end BEFORE UPDATE OF finished ON runs BEGIN SELECT RAISE(ABORT, 'no end'); END"
  "$numora" reprint 1 --pages=1-2 --pdf="$work/unended.pdf" >/dev/null 2>"$work/err"
  rc=$?
  sqlite3 "$journal" "DROP TRIGGER no_end"
  run=$(sed -n 's/.*--close \([0-9]*\) --printed$/\1/p' "$work/err")
  [ $rc -eq 4 ] && [ -n "$run" ] || fail "an unrecorded reprint end: status $rc, expected 4 and the close line: $(cat "$work/err")"
  "$numora" journal --close "$run" --printed >/dev/null 2>&1 || fail "the unrecorded reprint closes as printed"
else
  echo "sqlite3 is missing: the unrecorded end of a reprint is not checked"
fi

# The rest of a run cut after its first page (journaled so by hand: a PDF is
# never cut): the layout file, where the cut run left it, goes on where the
# whole run leaves it, and the next run repeats nothing; a file set by hand
# since stays as it is.
rest_case() { # NAME START FILE_START_AFTER_THE_CUT WHAT_THE_REST_SAYS_OF_THE_FILE
  sed "s/^Counter 00 =.*/Counter 00 =$2\r/" "$work/original" >"$data/$1.2x2"
  "$numora" print "$1" --pages 1 --pdf "$work/$1.pdf" >/dev/null 2>&1 || fail "$1: status $?"
  sed -i "s/^Counter 00 =.*/Counter 00 =$3\r/" "$data/$1.2x2" && cp "$data/$1.2x2" "$work/$1-before"
  local id out
  id=$("$numora" journal | awk 'NR == 1 { print $1 }')
  sqlite3 "$journal" "UPDATE runs SET pages_requested = 3, outcome = 'failed' WHERE id = $id"
  out=$("$numora" reprint "$id" --rest --pdf "$work/$1-rest.pdf" 2>&1) || fail "$1: the rest: status $? ($out)"
  grep -q "^the whole run leaves the numbering at start number $(($2 + 6)); $1.2x2 $4" <<<"$out" || fail "$1: $out"
}
if command -v sqlite3 >/dev/null; then
  rest_case Cut 9001 9003 "now starts at 9007"
  rest_case Moved 9101 9201 "was left as it is: it does not stand where run"
  grep -q $'^Counter 00 =9007\r$' "$data/Cut.2x2" && cmp -s "$data/Moved.2x2" "$work/Moved-before" || fail "the files"
  "$numora" print Cut --pages 1 --pdf "$work/cut-next.pdf" >/dev/null 2>&1 || fail "the run after the rest: status $?"
fi

# A layout whose first number runs off the paper and whose second stands on
# it: every run names both on stderr, --strict prints nothing (status 2).
sed -e $'s/^Sign L01   =.*/Sign L01   =20.5\r/' -e $'s/^Sign T02   =.*/Sign T02   =2.2\r/' \
    -e $'s/^Sign L02   =.*/Sign L02   =20\r/' "$2" >"$work/Edge.2x2"
cp "$work/Edge.2x2" "$work/edge-before"
"$numora" print "$work/Edge.2x2" --pages 1 --pdf "$work/edge.pdf" --dry-run >/dev/null 2>"$work/err" \
  || fail "a dry run with warnings: status $?"
grep -Eq '^numora print: warning: Number 1 runs [0-9]+\.[0-9] cm past the edge of the paper$' "$work/err" \
  || fail "no warning for the number past the edge: $(cat "$work/err")"
grep -q '^numora print: warning: Numbers 1 and 2 overlap$' "$work/err" || fail "no overlap warning: $(cat "$work/err")"
"$numora" print "$work/Edge.2x2" --pages 1 --pdf "$work/edge.pdf" --strict >/dev/null 2>"$work/err"
rc=$?
[ $rc -eq 2 ] || fail "--strict with warnings: status $rc, expected 2"
grep -q 'Numbers 1 and 2 overlap' "$work/err" || fail "--strict names no finding: $(cat "$work/err")"
[ -e "$work/edge.pdf" ] && fail "--strict wrote a PDF"
cmp -s "$work/Edge.2x2" "$work/edge-before" || fail "--strict changed the layout"
"$numora" print "$work/Edge.2x2" --pages 1 --pdf "$work/edge.pdf" >/dev/null 2>"$work/err" \
  || fail "warnings stopped a run: status $? ($(cat "$work/err"))"
grep -q 'Numbers 1 and 2 overlap' "$work/err" || fail "the run did not warn: $(cat "$work/err")"
[ -s "$work/edge.pdf" ] || fail "the run with warnings wrote no PDF"
# The same layout on the page fits: no warning.
"$numora" print "$data/Shop.2x2" --pages 1 --pdf "$work/fits.pdf" --dry-run --strict >/dev/null 2>"$work/err" \
  || fail "--strict refused a layout that fits: $(cat "$work/err")"
[ -s "$work/err" ] && fail "a layout that fits was warned about: $(cat "$work/err")"

# Output that does not reach standard output (a full disk) is said on
# stderr and never gives status 0; a run that printed says it printed.
if [ -w /dev/full ]; then
  "$numora" print Shop.2x2 --pages 1 --dry-run >/dev/full 2>"$work/err"
  rc=$?
  [ $rc -eq 1 ] && grep -q '^numora: the output could not be written: ' "$work/err" ||
    fail "a dry run into a full disk: status $rc, expected 1 and why: $(cat "$work/err")"
  "$numora" journal >/dev/full 2>/dev/null && fail "the journal listed into a full disk: status 0"
  "$numora" --version >/dev/full 2>/dev/null && fail "the version into a full disk: status 0"
  "$numora" print Shop.2x2 --pages 1 --pdf "$work/full.pdf" --allow-duplicates >/dev/full 2>"$work/err"
  rc=$?
  [ $rc -eq 4 ] && grep -q 'the pages were printed, but the output could not be written (.*); Shop.2x2 now starts at' "$work/err" ||
    fail "a run into a full disk: status $rc, expected 4 and where the numbering stands: $(cat "$work/err")"
else
  echo "/dev/full is missing: output into a full disk is not checked"
fi

# Calibration: the sheet, readings stored per printer, shown back; readings
# no printer gives are refused and change nothing.
"$numora" calibrate --pdf "$work/sheet.pdf" >/dev/null && [ -s "$work/sheet.pdf" ] || fail "calibrate did not print the sheet"
out=$("$numora" calibrate --printer "Save as PDF" --measured 27,32,177,269) \
  || fail "calibrate --measured failed"
want='Save as PDF: +3.00 mm across, -2.00 mm down, 1000 per mille across, 1000 per mille down'
[ "$out" = "$want" ] || fail "calibrate --measured said: $out"
"$numora" calibrate --printer "Save as PDF" --measured 177,32,27,269 >/dev/null 2>&1
[ $? -eq 2 ] || fail "swapped readings are not refused with status 2"
[ "$("$numora" calibrate --pdf "$work/x.pdf" --show)" = "$want" ] || fail "calibrate --show does not show the stored values"
grep -q '^offset_across_mm=3.00' "$XDG_CONFIG_HOME/Numora/Numora.ini" || fail "the calibration is not in Numora.ini"

if [ $failures -eq 0 ]; then echo "cli_print: all checks held"; exit 0; fi
exit 1
