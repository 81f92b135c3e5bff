#!/usr/bin/env python3
"""Writes the SVG sources of the main screen's two role buttons in each language and renders
them into assets/pictures/ (needs rsvg-convert). A tool step only: the build uses the PNGs."""
import os
import subprocess

PINK, PURPLE, DARK = "#FA6A6F", "#AD3892", "#555555"
W, H = 440, 340
GRAD = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{PURPLE}"/><stop offset="1" stop-color="{PINK}"/>'
        '</linearGradient></defs>')

# A house with a camera lens in its door: the device that stays at home.
HOUSE = ('<path d="M 176 118 L 220 80 L 264 118 L 264 168 L 176 168 Z" fill="none" stroke="#fff" '
         'stroke-width="11" stroke-linejoin="round"/>'
         '<circle cx="220" cy="138" r="15" fill="none" stroke="#fff" stroke-width="9"/>'
         '<circle cx="220" cy="138" r="4" fill="#fff"/>')
# A phone with a play sign: the device that watches.
PHONE = ('<rect x="192" y="76" width="56" height="96" rx="10" fill="none" stroke="#fff" stroke-width="10"/>'
         '<path d="M 211 106 L 236 124 L 211 142 Z" fill="#fff"/>')

WORDS = {
    "homestation": {"en": ("Home station", "Stays with your pet"), "de": ("Heimstation", "Bleibt bei Ihrem Tier"),
                    "fr": ("Station maison", "Reste avec votre animal"), "pt": ("Estação de casa", "Fica com seu pet"),
                    "es": ("Estación de casa", "Se queda con su mascota")},
    "receiver": {"en": ("Receiver", "Watch and talk"), "de": ("Empfänger", "Zusehen und sprechen"),
                 "fr": ("Récepteur", "Regarder et parler"), "pt": ("Receptor", "Assistir e falar"),
                 "es": ("Receptor", "Mirar y hablar")},
}


def card(icon, word, line):
    # The light card of the login view's answers: the sign in the brand's circle, the role and
    # what the device does in it.
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{GRAD}'
            f'<rect x="6" y="6" width="{W - 12}" height="{H - 12}" rx="40" fill="#fff" stroke="#E7C6DD" stroke-width="4"/>'
            '<circle cx="220" cy="124" r="74" fill="url(#g)"/>' + icon
            + f'<text x="220" y="250" text-anchor="middle" font-family="sans-serif" font-size="40" '
              f'font-weight="bold" fill="{PURPLE}">{word}</text>'
            + f'<text x="220" y="296" text-anchor="middle" font-family="sans-serif" font-size="26" '
              f'fill="{DARK}">{line}</text></svg>\n')


here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "pictures")
for role, icon in (("homestation", HOUSE), ("receiver", PHONE)):
    for code, (word, line) in WORDS[role].items():
        name = f"button_{role}_{code}"
        src = os.path.join(here, name + ".svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(card(icon, word, line))
        subprocess.run(["rsvg-convert", "-w", str(2 * W), "-h", str(2 * H), "-o", os.path.join(out, name + ".png"), src],
                       check=True)
