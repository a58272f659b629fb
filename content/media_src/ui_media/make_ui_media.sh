#!/bin/sh
# Regenerates the answer-button bitmaps (content/pictures), the spoken prompts
# (content/sound), the window design pictures (content/ui) and content/jx.jpg
# from the sources in this folder.
#
# Needs (Debian): librsvg2-bin imagemagick espeak-ng sox fonts-noto-cjk fonts-dejavu-core
# Usage: sh make_ui_media.sh            (run from anywhere)
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
CONTENT=$(cd "$HERE/../.." && pwd)
PICS=$CONTENT/pictures
SOUND=$CONTENT/sound
UI=$CONTENT/ui
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

CONVERT=convert   # ImageMagick

mkdir -p "$PICS" "$SOUND" "$UI"

# svg -> png at the given size (rsvg-convert scales the viewBox)
render() { # in.svg out.png width height
  rsvg-convert -w "$3" -h "$4" -o "$2" "$1"
}

# png -> 24-bit Windows BMP (no alpha, transparent parts on white)
to_bmp() { # in.png out.bmp
  "$CONVERT" "$1" -background white -alpha remove -alpha off -type TrueColor BMP3:"$2"
}

###########################################################################
# 1. Answer buttons (pictures/)
###########################################################################

# Face of an exam-terminal button: light face with a thin border, or (chosen)
# a blue face with a darker border.
button_head() { # width height chosen(0|1)
  w=$1; h=$2
  if [ "$3" = 1 ]; then
    top='#5aa6ee'; bot='#1c5fbf'; edge='#0d3f86'; hi='#8cc3f5'
  else
    top='#ffffff'; bot='#dde4ec'; edge='#7f8fa3'; hi='#ffffff'
  fi
  cat <<EOF
<svg xmlns="http://www.w3.org/2000/svg" width="$w" height="$h" viewBox="0 0 $w $h">
<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="$top"/><stop offset="1" stop-color="$bot"/></linearGradient></defs>
<rect x="0" y="0" width="$w" height="$h" fill="#ffffff"/>
<rect x="0.5" y="0.5" width="$((w-1))" height="$((h-1))" fill="url(#face)" stroke="$edge" stroke-width="1"/>
<path d="M1.5 $((h-2)) V1.5 H$((w-2))" fill="none" stroke="$hi" stroke-width="1" opacity="0.8"/>
EOF
}

letter_button() { # letter chosen out.svg
  if [ "$2" = 1 ]; then ink='#ffffff'; else ink='#163c72'; fi
  {
    button_head 57 37 "$2"
    cat <<EOF
<text x="28.5" y="28" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold"
 font-size="25" fill="$ink">$1</text>
</svg>
EOF
  } > "$3"
}

# tick or cross mark drawn as strokes, box 14x14 at (x,y)
mark() { # tick|cross x y colour
  if [ "$1" = tick ]; then
    echo "<path d=\"M$2 $(($3+7)) l5 5.5 l9 -12\" fill=\"none\" stroke=\"$4\" stroke-width=\"2.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
  else
    echo "<path d=\"M$(($2+1)) $(($3+1)) l12 12 M$(($2+13)) $(($3+1)) l-12 12\" fill=\"none\" stroke=\"$4\" stroke-width=\"2.6\" stroke-linecap=\"round\"/>"
  fi
}

word_button() { # tick|cross word chosen out.svg
  if [ "$3" = 1 ]; then
    ink='#ffffff'; mk='#ffffff'
  else
    ink='#163c72'
    if [ "$1" = tick ]; then mk='#1f9a3c'; else mk='#d3302a'; fi
  fi
  {
    button_head 81 37 "$3"
    mark "$1" 13 12 "$mk"
    cat <<EOF
<text x="50" y="24.5" text-anchor="middle" font-family="Noto Sans CJK SC" font-weight="bold"
 font-size="17" fill="$ink">$2</text>
</svg>
EOF
  } > "$4"
}

# Each bitmap also at double size ("name@2x.bmp"), for windows drawn at 150 % or 200 %.
bitmap() { # in.svg name width height
  render "$1" "$TMP/$2.png" "$3" "$4"
  to_bmp "$TMP/$2.png" "$PICS/$2.bmp"
  render "$1" "$TMP/$2@2x.png" $(($3*2)) $(($4*2))
  to_bmp "$TMP/$2@2x.png" "$PICS/$2@2x.bmp"
}
for L in A B C D; do
  l=$(echo "$L" | tr 'ABCD' 'abcd')
  for s in 1 2; do
    letter_button "$L" $((s-1)) "$TMP/$l$s.svg"
    bitmap "$TMP/$l$s.svg" "$l$s" 57 37
  done
done
for s in 1 2; do
  word_button tick 正确 $((s-1)) "$TMP/ZQ$s.svg"
  word_button cross 错误 $((s-1)) "$TMP/CW$s.svg"
  for n in ZQ CW; do
    bitmap "$TMP/$n$s.svg" "$n$s" 81 37
  done
done
for n in right wrong; do
  bitmap "$HERE/$n.svg" "$n" 37 37
done

###########################################################################
# 2. Spoken prompts (sound/)
###########################################################################
# espeak-ng's "cmn" voice reads the romanised entries of its Chinese
# dictionary with English rules for many characters (答 comes out as
# "da two"); its variant "cmn-latn-pinyin" is the same Mandarin voice that
# reads them as pinyin.  A lone capital letter is still read as the letter
# name (A -> ei, B -> bi, C -> sei, D -> di).
VOICE=cmn-latn-pinyin
SPEED=145
say() { # text out.wav
  espeak-ng -v "$VOICE" -s "$SPEED" -w "$TMP/raw.wav" "$1"
  # cut leading/trailing silence, keep a short pad, normalise to -1 dBFS;
  # -D: no dither, so that reruns give the same bytes
  sox -D "$TMP/raw.wav" -r 22050 -c 1 -b 16 -e signed-integer "$2" \
    silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse \
    pad 0.05 0.10 norm -1
}
say "答对了" "$SOUND/对.wav"
say "答错了" "$SOUND/错.wav"
for L in A B C D; do
  say "正确答案是$L" "$SOUND/$L.wav"
done
say "正确答案是正确" "$SOUND/正确.wav"
say "正确答案是错误" "$SOUND/错误.wav"

###########################################################################
# 3. Window design pictures (ui/) and the default driving-school picture
###########################################################################
# each at its design size and at double size ("name@2x.png")
design() { # name width height
  render "$HERE/$1.svg" "$UI/$1.png" "$2" "$3"
  render "$HERE/$1.svg" "$UI/$1@2x.png" $(($2*2)) $(($3*2))
}
for b in C1C2C3C4 A1A3B1 A2B2 DEF HF WM; do
  design "bank_$b" 105 65
done
design licence_classes   337 237
design keypad            220 300
design candidate_photo   100 125
design notice_background 990 694
# strip the time stamps ImageMagick would write, so reruns give the same bytes
for f in "$UI"/bank_*.png "$UI"/licence_classes*.png "$UI"/keypad*.png \
         "$UI"/candidate_photo*.png "$UI"/notice_background*.png; do
  "$CONVERT" "$f" -strip "$f"
done

render "$HERE/jx.svg" "$TMP/jx.png" 337 329
"$CONVERT" "$TMP/jx.png" -background white -alpha remove -alpha off -strip \
  -sampling-factor 4:2:0 -quality 85 "$CONTENT/jx.jpg"

echo "ui media written"
