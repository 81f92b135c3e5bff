#!/usr/bin/env python3
"""Writes the SVG sources of the login view's pictures: the yes and no answers of the account
question and the finish of the account-created screen in each language, and the continue arrow
of the start screen. Render each with: rsvg-convert NAME.svg -o ../../pictures/NAME.png"""

PINK, PURPLE, WHITE, DARK = "#FA6A6F", "#AD3892", "#FFFFFF", "#555555"
GRAD = ('<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{PURPLE}"/><stop offset="1" stop-color="{PINK}"/>'
        '</linearGradient></defs>')


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{GRAD}{body}</svg>\n'


def write(name, text):
    with open(name + ".svg", "w", encoding="utf-8") as f:
        f.write(text)


CHECK = ('<path d="M 156 142 L 188 174 L 246 112" fill="none" stroke="#fff" stroke-width="20" '
         'stroke-linecap="round" stroke-linejoin="round"/>')
PLUS = ('<path d="M 200 94 L 200 190 M 152 142 L 248 142" fill="none" stroke="#fff" stroke-width="20" '
        'stroke-linecap="round"/>')


def answer(icon, colour, word, line):
    # A light card: the sign in the brand's circle, the answer word and what it leads to.
    return svg(400, 400,
               '<rect x="6" y="6" width="388" height="388" rx="40" fill="#fff" stroke="#E7C6DD" stroke-width="4"/>'
               f'<circle cx="200" cy="142" r="84" fill="{colour}"/>' + icon
               + f'<text x="200" y="290" text-anchor="middle" font-family="sans-serif" font-size="56" '
                 f'font-weight="bold" fill="{PURPLE}">{word}</text>'
               + f'<text x="200" y="342" text-anchor="middle" font-family="sans-serif" font-size="27" '
                 f'fill="{DARK}">{line}</text>')


def finish(word):
    # A pill in the brand's purple with the word and a forward arrow.
    return svg(600, 140,
               f'<rect x="4" y="4" width="592" height="132" rx="66" fill="{PURPLE}"/>'
               '<circle cx="526" cy="70" r="48" fill="#fff" fill-opacity="0.25"/>'
               '<path d="M 512 46 L 536 70 L 512 94" fill="none" stroke="#fff" stroke-width="11" '
               'stroke-linecap="round" stroke-linejoin="round"/>'
               f'<text x="262" y="88" text-anchor="middle" font-family="sans-serif" font-size="50" '
               f'font-weight="bold" fill="#fff">{word}</text>')


YES = {"en": ("Yes", "I have an account"), "de": ("Ja", "Ich habe ein Konto"),
       "fr": ("Oui", "J’ai un compte"), "pt": ("Sim", "Tenho uma conta"),
       "es": ("Sí", "Tengo una cuenta")}
NO = {"en": ("No", "Create an account"), "de": ("Nein", "Konto erstellen"),
      "fr": ("Non", "Créer un compte"), "pt": ("Não", "Criar uma conta"),
      "es": ("No", "Crear una cuenta")}
GO = {"en": "Let’s go", "de": "Los geht’s", "fr": "C’est parti", "pt": "Vamos lá", "es": "¡Vamos!"}

for code in YES:
    write(f"login_yes_{code}", answer(CHECK, PURPLE, *YES[code]))
    write(f"login_no_{code}", answer(PLUS, PINK, *NO[code]))
    write(f"login_finish_{code}", finish(GO[code]))

# White on the start screen's gradient card.
write("button_continue01", svg(144, 144,
      '<circle cx="72" cy="72" r="66" fill="#fff"/>'
      '<path d="M 58 40 L 92 72 L 58 104" fill="none" stroke="url(#g)" stroke-width="13" '
      'stroke-linecap="round" stroke-linejoin="round"/>'))
