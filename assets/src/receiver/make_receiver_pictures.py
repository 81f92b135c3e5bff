#!/usr/bin/env python3
"""Writes the SVG sources of the receiver view's pictures (its control icons and the frames laid
over the home station's picture) next to this script, and renders them to PNG when a folder is
given and rsvg-convert is at hand. Deterministic: the same files on every run.

    python3 assets/src/receiver/make_receiver_pictures.py assets/pictures
"""
import shutil
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent

PURPLE = "#AD3892"
PINK = "#FA6A6F"
RED = "#E53950"

GRADIENT = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{PURPLE}"/><stop offset="1" stop-color="{PINK}"/>'
            f'</linearGradient></defs>')


def svg(width, height, body, defs=GRADIENT):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{defs}{body}</svg>\n')


# ---- icons on the bars: a white disc with a purple glyph; "off" looks: a faint disc, white glyph

def bar_icon(glyph, off=False):
    disc = ('<circle cx="72" cy="72" r="64" fill="#FFFFFF" fill-opacity="0.28" stroke="#FFFFFF" '
            'stroke-opacity="0.7" stroke-width="4"/>' if off else
            '<circle cx="72" cy="72" r="64" fill="#FFFFFF"/>')
    return svg(144, 144, disc + glyph("#FFFFFF" if off else PURPLE))


# ---- icons over the picture: a purple disc with a white ring and a white glyph (flat colours
# keep the files small)

def video_icon(glyph):
    return svg(144, 144, f'<circle cx="72" cy="72" r="64" fill="{PURPLE}" stroke="#FFFFFF" '
               'stroke-width="5"/>' + glyph("#FFFFFF"))


def stroke(c, w=9):
    return f'fill="none" stroke="{c}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"'


def logout(c):
    return (f'<path d="M 66 40 H 42 V 104 H 66" {stroke(c)}/>'
            f'<path d="M 60 72 H 106 M 90 55 L 106 72 L 90 89" {stroke(c)}/>')


def bars(levels):
    def glyph(c):
        out = ""
        for i, (x, h) in enumerate(((38, 22), (62, 40), (86, 58))):
            op = "1" if i < levels else "0.25"
            out += f'<rect x="{x}" y="{102 - h}" width="18" height="{h}" rx="4" fill="{c}" fill-opacity="{op}"/>'
        return out
    return glyph


def monitor(on):
    def glyph(c):
        screen = f'<rect x="46" y="48" width="52" height="32" rx="3" fill="{PINK}"/>' if on else ""
        return (f'<rect x="38" y="40" width="68" height="48" rx="7" {stroke(c, 8)}/>' + screen +
                f'<path d="M 72 90 V 102 M 54 104 H 90" {stroke(c, 8)}/>')
    return glyph


def speaker(on):
    def glyph(c):
        body = f'<path d="M 34 60 H 50 L 70 42 V 102 L 50 84 H 34 Z" fill="{c}" stroke="{c}" stroke-width="4" stroke-linejoin="round"/>'
        if on:
            return body + (f'<path d="M 82 58 Q 92 72 82 86" {stroke(c, 8)}/>'
                           f'<path d="M 94 46 Q 114 72 94 98" {stroke(c, 8)}/>')
        return body + f'<path d="M 84 58 L 110 86 M 110 58 L 84 86" {stroke(c, 8)}/>'
    return glyph


def activities(c):
    out = ""
    for y in (48, 72, 96):
        out += f'<circle cx="44" cy="{y}" r="7" fill="{c}"/><path d="M 60 {y} H 104" {stroke(c, 9)}/>'
    return out


def camera(c):
    return (f'<path d="M 56 42 H 88 L 96 52 H 108 Q 114 52 114 58 V 98 Q 114 104 108 104 H 36 '
            f'Q 30 104 30 98 V 58 Q 30 52 36 52 H 48 Z" fill="{c}"/>'
            f'<circle cx="72" cy="78" r="19" fill="#FFFFFF"/><circle cx="72" cy="78" r="10" fill="{c}"/>')


def microphone(c):
    return (f'<rect x="58" y="30" width="28" height="52" rx="14" fill="{c}"/>'
            f'<path d="M 46 70 Q 46 96 72 96 Q 98 96 98 70 M 72 96 V 110 M 56 112 H 88" {stroke(c, 8)}/>')


def record(c):
    return (f'<circle cx="72" cy="72" r="40" fill="none" stroke="{c}" stroke-width="8"/>'
            f'<circle cx="72" cy="72" r="26" fill="{RED}"/>')


def magnifier(plus):
    def glyph(c):
        sign = f'<path d="M 50 64 H 78' + (' M 64 50 V 78' if plus else '') + f'" {stroke(c, 8)}/>'
        return (f'<circle cx="64" cy="64" r="26" {stroke(c, 9)}/>'
                f'<path d="M 84 84 L 106 106" {stroke(c, 12)}/>' + sign)
    return glyph


def rotation(c):
    return (f'<path d="M 46 72 A 26 26 0 1 1 72 98" {stroke(c, 9)}/>'
            f'<polygon points="32,68 60,68 46,88" fill="{c}"/>')


def camswitch(c):
    return (f'<path d="M 58 40 H 86 L 93 49 H 104 Q 110 49 110 55 V 96 Q 110 102 104 102 H 40 '
            f'Q 34 102 34 96 V 55 Q 34 49 40 49 H 51 Z" fill="{c}"/>'
            f'<path d="M 56 72 A 16 16 0 0 1 85 63" fill="none" stroke="{PURPLE}" stroke-width="6" stroke-linecap="round"/>'
            f'<polygon points="80,54 92,66 78,70" fill="{PURPLE}"/>'
            f'<path d="M 88 80 A 16 16 0 0 1 59 89" fill="none" stroke="{PURPLE}" stroke-width="6" stroke-linecap="round"/>'
            f'<polygon points="64,98 52,86 66,82" fill="{PURPLE}"/>')


# ---- the two wide controls of the bottom bar

def live_on():
    return svg(480, 120,
               '<rect x="4" y="4" width="472" height="112" rx="56" fill="#FFFFFF"/>'
               # a video camera ...
               f'<rect x="128" y="28" width="116" height="64" rx="12" fill="{PURPLE}"/>'
               f'<path d="M 246 60 L 282 36 V 84 Z" fill="{PURPLE}" stroke="{PURPLE}" stroke-width="8" stroke-linejoin="round"/>'
               # ... and the play sign
               '<circle cx="340" cy="60" r="44" fill="url(#g)"/>'
               '<path d="M 326 38 L 362 60 L 326 82 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>')


def stop_talk():
    # the talk microphone, struck through
    return svg(480, 120,
               '<rect x="4" y="4" width="472" height="112" rx="56" fill="#FFFFFF"/>'
               f'<g transform="translate(168 -12) scale(1.0)">'
               f'<rect x="52" y="24" width="40" height="62" rx="20" fill="{RED}"/>'
               f'<path d="M 34 72 Q 34 104 72 104 Q 110 104 110 72 M 72 104 V 118" {stroke(RED, 9)}/>'
               f'<path d="M 24 24 L 120 120" stroke="#FFFFFF" stroke-width="18" stroke-linecap="round"/>'
               f'<path d="M 24 24 L 120 120" {stroke(RED, 9)}/></g>')


ICONS = {
    "button_logoutStation01": bar_icon(logout),
    "button_videohigh01": bar_icon(bars(3)),
    "button_videolow01": bar_icon(bars(1)),
    "button_desktophqon01": bar_icon(monitor(True)),
    "button_desktophqoff01": bar_icon(monitor(False), off=True),
    "button_autosound_on": bar_icon(speaker(True)),
    "button_autosound_off": bar_icon(speaker(False), off=True),
    "button_activity02": bar_icon(activities),
    "button_takephoto01": bar_icon(camera),
    "button_talk01": bar_icon(microphone),
    "button_recordpet02": bar_icon(record),
    "button_zoomin": video_icon(magnifier(True)),
    "button_zoomout": video_icon(magnifier(False)),
    "button_videorotation02": video_icon(rotation),
    "button_camswitch_receiver02": video_icon(camswitch),
    "button_livevideo_on02": live_on(),
    "button_stoptalk03": stop_talk(),
}

# ---- the frames over the picture, by shape; the captions by language

SHAPES = {"landscape": (640, 480), "portrait": (480, 640)}
CAPTIONS = {
    "en": ("LIVE", "REC"),
    "de": ("LIVE", "AUFNAHME"),
    "fr": ("EN DIRECT", "ENREGISTREMENT"),
    "es": ("EN VIVO", "GRABANDO"),
    "pt": ("AO VIVO", "GRAVANDO"),
}


def border(w, h, rec):
    colour = RED if rec else PURPLE
    # The outer corner (radius 23) lies about where the picture's rounded mask ends on screen,
    # so that no corner of the picture shows outside the frame.
    out = (f'<rect x="7" y="7" width="{w - 14}" height="{h - 14}" rx="16" fill="none" '
           f'stroke="{colour}" stroke-width="14"/>')
    if rec:
        out += f'<circle cx="{w - 44}" cy="44" r="13" fill="{RED}" stroke="#FFFFFF" stroke-width="4"/>'
    return out


def caption(w, h, text, rec):
    # DejaVu Sans Bold capitals at 22 px run about 16 px wide each
    width = 16 * len(text) + 58
    x, y = 30, h - 30 - 42
    fill = RED if rec else PURPLE
    return (f'<rect x="{x}" y="{y}" width="{width}" height="42" rx="21" fill="{fill}" '
            f'stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="2"/>'
            f'<circle cx="{x + 22}" cy="{y + 21}" r="7" fill="#FFFFFF"/>'
            f'<text x="{x + 38}" y="{y + 29}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="22" fill="#FFFFFF">{text}</text>')


def frames():
    out = {}
    for shape, (w, h) in SHAPES.items():
        for rec in (False, True):
            kind = "videoframerec" if rec else "videoframe"
            out[f"{kind}_phone_{shape}"] = svg(w, h, border(w, h, rec))
            for lang, texts in CAPTIONS.items():
                text = texts[1] if rec else texts[0]
                out[f"{kind}01_phone_{shape}_{lang}"] = svg(w, h, caption(w, h, text, rec))
                out[f"{kind}_tablet_{shape}_{lang}"] = svg(w, h, border(w, h, rec) + caption(w, h, text, rec))
    return out


def main():
    pictures = {**ICONS, **frames()}
    for name, text in pictures.items():
        (HERE / f"{name}.svg").write_text(text)
    if len(sys.argv) < 2:
        return
    target = Path(sys.argv[1])
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("rsvg-convert not found; the SVG sources were written")
    for name in pictures:
        subprocess.run([tool, "-o", str(target / f"{name}.png"), str(HERE / f"{name}.svg")], check=True)


if __name__ == "__main__":
    main()
