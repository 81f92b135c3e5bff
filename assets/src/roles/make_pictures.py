#!/usr/bin/env python3
"""Writes the SVG sources of the first-install guide, the terms screen and the permission
pop-up. Render each with: rsvg-convert NAME.svg -o ../../pictures/NAME.png"""
import os

PINK, PURPLE, WHITE, GREY = "#FA6A6F", "#AD3892", "#FFFFFF", "#8A8A8A"
GRAD = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{PURPLE}"/><stop offset="1" stop-color="{PINK}"/>'
        '</linearGradient></defs>')


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{GRAD}{body}</svg>\n'


def write(name, text):
    with open(name + ".svg", "w", encoding="utf-8") as f:
        f.write(text)


def circle_icon(inner):
    return svg(96, 96, f'<circle cx="48" cy="48" r="44" fill="url(#g)"/>{inner}')


CAMERA = ('<rect x="22" y="34" width="52" height="36" rx="6" fill="#fff"/>'
          '<rect x="36" y="27" width="20" height="10" rx="3" fill="#fff"/>'
          '<circle cx="48" cy="52" r="11" fill="url(#g)"/><circle cx="48" cy="52" r="6" fill="#fff"/>')
MIC = ('<rect x="38" y="20" width="20" height="36" rx="10" fill="#fff"/>'
       '<path d="M 30 48 Q 30 66 48 66 Q 66 66 66 48" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'
       '<rect x="45" y="66" width="6" height="10" fill="#fff"/><rect x="36" y="74" width="24" height="5" rx="2" fill="#fff"/>')
GALLERY = ('<rect x="22" y="26" width="52" height="44" rx="6" fill="#fff"/>'
           '<path d="M 28 64 L 42 46 L 52 58 L 58 51 L 68 64 Z" fill="url(#g)"/>'
           '<circle cx="60" cy="38" r="5" fill="url(#g)"/>')
TERMS = ('<rect x="28" y="20" width="40" height="56" rx="5" fill="#fff"/>'
         + ''.join(f'<rect x="35" y="{y}" width="26" height="4" rx="2" fill="url(#g)"/>' for y in (32, 42, 52, 62)))

write("icon_permission_camera01", circle_icon(CAMERA))
write("icon_permission_microphone01", circle_icon(MIC))
write("icon_permission_gallery01", circle_icon(GALLERY))
write("icon_terms", circle_icon(TERMS))
write("arrow_setup_detail", svg(48, 48, f'<path d="M 16 8 L 34 24 L 16 40" fill="none" stroke="{GREY}" '
                                         'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'))

write("button_next_firstview01", svg(144, 144, '<circle cx="72" cy="72" r="66" fill="url(#g)"/>'
                                     '<path d="M 58 40 L 92 72 L 58 104" fill="none" stroke="#fff" stroke-width="13" '
                                     'stroke-linecap="round" stroke-linejoin="round"/>'))
write("button_exit_firstview01", svg(144, 144, '<circle cx="72" cy="72" r="66" fill="url(#g)"/>'
                                     '<path d="M 42 74 L 63 95 L 104 52" fill="none" stroke="#fff" stroke-width="13" '
                                     'stroke-linecap="round" stroke-linejoin="round"/>'))
for n in (1, 2, 3):
    dots = ''.join(f'<circle cx="{20 + 40 * i}" cy="16" r="{10 if i + 1 == n else 7}" '
                   f'fill="{PINK if i + 1 == n else "#D5D5D5"}"/>' for i in range(3))
    write(f"points_firstview0{n}", svg(120, 32, dots))

write("logo_firstview01", svg(480, 120,
      '<circle cx="60" cy="60" r="52" fill="url(#g)"/>'
      '<ellipse cx="60" cy="72" rx="20" ry="16" fill="#fff"/>'
      + ''.join(f'<circle cx="{x}" cy="{y}" r="8" fill="#fff"/>' for x, y in ((38, 50), (50, 38), (70, 38), (82, 50)))
      + f'<text x="135" y="80" font-family="sans-serif" font-size="58" font-weight="bold" fill="{PURPLE}">Tavrix</text>'))

HOME = {
    "en": ("Home station", "Stays at home with your pet: camera and microphone."),
    "de": ("Heimstation", "Bleibt bei Ihrem Tier: Kamera und Mikrofon."),
    "fr": ("Station", "Reste avec votre animal : caméra et microphone."),
    "pt": ("Estação", "Fica com seu animal: câmera e microfone."),
    "es": ("Estación", "Se queda con su mascota: cámara y micrófono."),
}
RECEIVER = {
    "en": ("Receiver", "Goes with you: watch, listen and talk."),
    "de": ("Empfänger", "Geht mit Ihnen: sehen, hören, sprechen."),
    "fr": ("Récepteur", "Vous accompagne : voir, écouter, parler."),
    "pt": ("Receptor", "Vai com você: ver, ouvir e falar."),
    "es": ("Receptor", "Va con usted: ver, oír y hablar."),
}
HOUSE = ('<path d="M 200 40 L 320 140 L 290 140 L 290 250 L 110 250 L 110 140 L 80 140 Z" fill="url(#g)"/>'
         '<rect x="160" y="150" width="80" height="60" rx="8" fill="#fff"/><circle cx="200" cy="180" r="18" fill="url(#g)"/>')
PHONE = ('<rect x="140" y="30" width="120" height="220" rx="18" fill="url(#g)"/>'
         '<rect x="152" y="56" width="96" height="160" rx="6" fill="#fff"/>'
         '<path d="M 185 110 L 225 136 L 185 162 Z" fill="url(#g)"/>')


def guide(art, title, line):
    # Wide enough for the longest line of every language, the art in the middle.
    return svg(560, 360, f'<g transform="translate(80 0)">{art}</g>'
               + f'<text x="280" y="300" text-anchor="middle" font-family="sans-serif" font-size="32" '
                 f'font-weight="bold" fill="{PURPLE}">{title}</text>'
               + f'<text x="280" y="338" text-anchor="middle" font-family="sans-serif" font-size="19" '
                 f'fill="#555555">{line}</text>')


for code in HOME:
    write(f"firstview_homestation_{code}", guide(HOUSE, *HOME[code]))
    write(f"firstview_receiver_{code}", guide(PHONE, *RECEIVER[code]))
