#!/usr/bin/env python3
"""Writes the constants part of docs/aide_memoire.md from the public headers:
the keys and modifiers (piq_keys.h) and the named colours (piq_colors.h),
each main colour with a swatch, a small PNG of its own in docs/couleurs/
(an image shows on every page renderer; an inline style does not).

The part lies between the lines GENERATED_START and GENERATED_END of the
page; the rest of the page is written by hand.

usage: tools/gen_aide_memoire.py [--check]   (from the clone's top)
  --check   compares instead of writing; status 1 when the page or a swatch
            is stale
"""
import os
import re
import struct
import sys
import zlib

GENERATED_START = "<!-- Début de la partie faite par tools/gen_aide_memoire.py : ne pas la modifier à la main. -->"
GENERATED_END = "<!-- Fin de la partie faite par tools/gen_aide_memoire.py. -->"
PAGE = "docs/aide_memoire.md"
SWATCHES = "docs/couleurs"


def keys(path):
    """[(name, value)] of the key enumeration, and the modifiers."""
    text = open(path, encoding="utf-8").read()
    found = re.findall(r"^\s+(PIQ_KEYBOARD_\w+) = (0x[0-9A-Fa-f]+|\d+),", text, re.M)
    keys = [(n, int(v, 0)) for n, v in found if "KMOD" not in n]
    mods = [(n, int(v, 0)) for n, v in found if "KMOD" in n]
    combined = re.findall(r"^#define (PIQ_KEYBOARD_KMOD_\w+) \((\w+) \| (\w+)\)", text, re.M)
    return keys, mods, combined


def colours(path):
    """[(name, 0xRRGGBBAA)] in the header's order."""
    text = open(path, encoding="utf-8").read()
    return [(n, int(v, 16)) for n, v in re.findall(r"#define (PIQ_COLOR_\w+) \(\(PIQ_Color\)0x([0-9A-F]{8})u\)", text)]


def png(rgb, width=24, height=14):
    """A PNG of one colour, framed in grey so that white shows."""
    r, g, b = rgb
    rows = b""
    for y in range(height):
        row = b"\x00"
        for x in range(width):
            edge = x == 0 or y == 0 or x == width - 1 or y == height - 1
            row += bytes((128, 128, 128)) if edge else bytes((r, g, b))
        rows += row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main_colours(table):
    """The colours without their numbered shades (RED1 ... RED4) and
    without the spelling in one word of a name in several (GHOSTWHITE beside
    GHOST_WHITE): [(name, value, other spelling or None)]."""
    out = [(name, value) for name, value in table if not re.search(r"[A-Z]\d+$", name)]  # no numbered shade
    joined = {}
    for name, value in out:
        joined.setdefault(("PIQ_COLOR_" + name[len("PIQ_COLOR_"):].replace("_", ""), value), []).append(name)
    result = []
    for name, value in out:
        key = ("PIQ_COLOR_" + name[len("PIQ_COLOR_"):].replace("_", ""), value)
        spellings = joined[key]
        if len(spellings) > 1 and "_" not in name[len("PIQ_COLOR_"):]:
            continue  # the joined spelling, given with the other one
        other = next((s for s in spellings if s != name), None)
        result.append((name, value, other))
    return result


def swatch_file(value):
    return "%06x.png" % (value >> 8)


def generated(top):
    keys_, mods, combined = keys(os.path.join(top, "piq/include/piq_keys.h"))
    table = colours(os.path.join(top, "piq/include/piq_colors.h"))
    out = [GENERATED_START, ""]
    out.append("### Les touches (`PIQ_Keyboard_button`, dans `piq_keys.h`)")
    out.append("")
    out.append("Le nom d'une touche est `PIQ_KEYBOARD_` suivi du nom anglais de la touche "
               "(les lettres en minuscules : `PIQ_KEYBOARD_a`). Échap est `PIQ_KEYBOARD_ESCAPE`, "
               "les flèches `PIQ_KEYBOARD_UP`, `_DOWN`, `_LEFT`, `_RIGHT`.")
    out.append("")
    out.append("| touche | valeur | touche | valeur | touche | valeur |")
    out.append("| --- | --- | --- | --- | --- | --- |")
    cells = ["`%s` | %d" % (n, v) for n, v in keys_]
    while len(cells) % 3:
        cells.append(" | ")
    for i in range(0, len(cells), 3):
        out.append("| " + " | ".join(cells[i:i + 3]) + " |")
    out.append("")
    out.append("### Les touches de modification (`PIQ_Keyboard_modifier`)")
    out.append("")
    out.append("Des bits, à tester plutôt avec `PIQ_shift_key_was_pressed(mod)` et les autres fonctions "
               "de la même famille.")
    out.append("")
    out.append("| nom | valeur |")
    out.append("| --- | --- |")
    for n, v in mods:
        out.append("| `%s` | 0x%04X |" % (n, v))
    for n, a, b in combined:
        out.append("| `%s` | `%s \\| %s` |" % (n, a, b))
    out.append("")
    main = main_colours(table)
    out.append("### Les couleurs nommées (`piq_colors.h`)")
    out.append("")
    out.append("%d noms en tout (`PIQ_COLOR_COUNT`), tous opaques (alpha 255). Voici les couleurs principales ; "
               "la plupart existent aussi en quatre nuances numérotées, de la plus claire à la plus sombre "
               "(`PIQ_COLOR_RED1` … `PIQ_COLOR_RED4`), et les gris de `PIQ_COLOR_GRAY0` (noir) à "
               "`PIQ_COLOR_GRAY100` (blanc). Le programme `palette_tour` les montre toutes." % len(table))
    out.append("")
    out.append("| | nom | valeur 0xRRGGBBAA | | nom | valeur 0xRRGGBBAA |")
    out.append("| --- | --- | --- | --- | --- | --- |")
    cells = []
    for name, value, other in main:
        label = "`%s`" % name + (" (ou `%s`)" % other if other else "")
        cells.append("![#%06x](couleurs/%s) | %s | `0x%08X`" % (value >> 8, swatch_file(value), label, value))
    if len(cells) % 2:
        cells.append(" | | ")
    half = len(cells) // 2
    for left, right in zip(cells[:half], cells[half:]):
        out.append("| " + left + " | " + right + " |")
    out.append("")
    out.append(GENERATED_END)
    swatches = {swatch_file(v): png(((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255)) for _, v, _ in main}
    return "\n".join(out) + "\n", swatches


def main():
    check = "--check" in sys.argv[1:]
    top = os.getcwd()
    part, swatches = generated(top)
    page_path = os.path.join(top, PAGE)
    page = open(page_path, encoding="utf-8").read()
    start, end = page.find(GENERATED_START), page.find(GENERATED_END)
    if start < 0 or end < 0:
        sys.exit("%s: the markers of the generated part are missing" % PAGE)
    new_page = page[:start] + part + page[end + len(GENERATED_END) + 1:]
    folder = os.path.join(top, SWATCHES)
    present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
    if check:
        stale = new_page != page or present != set(swatches) or any(
            open(os.path.join(folder, f), "rb").read() != data for f, data in swatches.items())
        if stale:
            sys.exit("%s or %s/ is stale: run tools/gen_aide_memoire.py and commit them" % (PAGE, SWATCHES))
        return
    os.makedirs(folder, exist_ok=True)
    for f in present - set(swatches):
        os.remove(os.path.join(folder, f))
    for f, data in swatches.items():
        with open(os.path.join(folder, f), "wb") as out:
            out.write(data)
    with open(page_path, "w", encoding="utf-8") as out:
        out.write(new_page)


if __name__ == "__main__":
    main()
