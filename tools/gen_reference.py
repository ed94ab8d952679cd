#!/usr/bin/env python3
"""Writes the one-page reference of PIQ's functions (docs/reference.md) from
the public header: every function declared in piq/include/piq.h, grouped by
the header's sections, with its signature and the first sentence of the
comment above it.

usage: tools/gen_reference.py [HEADER [OUTPUT]]
  (defaults: piq/include/piq.h and docs/reference.md, from the clone's top)
  --check   compares instead of writing; status 1 when OUTPUT is stale

A function with no comment of its own (nor one shared with the declarations
right above it) is an error: the header must say what each one does.
"""
import os
import re
import sys

BANNER = re.compile(r"^/\* -{20,}$")
DECLARATION = re.compile(r"\b(PIQ_\w+|SDL_main)\s*\(")


def first_sentence(text):
    """The first sentence of the text (two when the first is only a few
    words), with its spaces made single; an example that it gives inline
    ("as in PIQ_...") is left out."""
    text = " ".join(text.split())
    sentence = one_sentence(text)
    if len(sentence) < 40 and len(sentence) < len(text):
        sentence = sentence + " " + one_sentence(text[len(sentence):].lstrip())
    example = sentence.find(", as in PIQ_")
    if example < 0:
        example = sentence.find(" as in PIQ_")
    if example >= 0:
        sentence = sentence[:example] + "."
    return sentence


def one_sentence(text):
    """The text up to the first full stop that ends a sentence (outside
    parentheses and quotes)."""
    depth = 0
    quoted = False
    for i, c in enumerate(text):
        if c == '"':
            quoted = not quoted
        elif c == "(" and not quoted:
            depth += 1
        elif c == ")" and not quoted:
            depth = max(0, depth - 1)
        elif c in ".:" and depth == 0 and not quoted and (i + 1 == len(text) or text[i + 1] == " "):
            if c == ":":
                # A colon that opens an example or a list ends the sentence.
                rest = text[i + 1:].lstrip()
                if not rest.startswith(("PIQ_", "\"")):
                    continue
                return text[:i] + "."
            if text[max(0, i - 3):i + 1] in ("e.g.", "i.e.") or text[max(0, i - 2):i + 1] == "vs.":
                continue
            return text[: i + 1]
    return text if text.endswith(".") else text + "."


def comment_text(lines):
    """The words of a C comment's lines, without the comment marks."""
    words = []
    for line in lines:
        line = line.strip()
        if line.startswith("/*"):
            line = line[2:]
        if line.endswith("*/"):
            line = line[:-2]
        line = line.strip()
        if line.startswith("*"):
            line = line[1:].strip()
        words.append(line)
    return "\n".join(words).strip()


def parse(path):
    """[(family, note, [(signature, description)])] in the header's order,
    and the names of the functions that have no description."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    families = []
    undocumented = []
    comment = None        # the comment that the next declarations share
    previous_was_declaration = False
    i = 0
    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if not DECLARATION.search(line) or line.startswith(" "):
            previous_was_declaration = False
        if BANNER.match(stripped):
            title = []
            i += 1
            while i < len(lines) and not lines[i].strip().startswith("* ---"):
                title.append(lines[i].strip().lstrip("*").strip())
                i += 1
            # The family's name is the first line, its note what follows in
            # parentheses; a paragraph after a blank line is for the header.
            heading = " ".join(title[: title.index("")] if "" in title else title)
            name, _, note = heading.partition(" (")
            families.append((name.strip(), note.rstrip(")").strip(), []))
            comment = None
            i += 1
            continue
        if stripped.startswith("/*") and not line.startswith((" ", "\t")):
            block = [line]
            while "*/" not in block[-1]:
                i += 1
                block.append(lines[i])
            comment = comment_text(block)
            i += 1
            continue
        if stripped == "" or stripped.startswith("#"):
            comment = None
            i += 1
            continue
        if DECLARATION.search(line) and not stripped.startswith(("typedef", "*")) and not line.startswith(" "):
            text = line
            while ";" not in text and "{" not in text:
                i += 1
                text += " " + lines[i].strip()
            if "{" in text.split(";")[0]:
                # A function defined in the header: its body is skipped, and
                # "static inline" is the header's business, not the reader's.
                declaration, trailing = text.partition("{")[0], ""
                while lines[i].rstrip() != "}":
                    i += 1
                declaration = declaration.replace("static inline ", "", 1)
            else:
                declaration, _, trailing = text.partition(";")
            signature = " ".join(declaration.split())
            signature = signature.replace("( ", "(").replace(" )", ")")
            name = DECLARATION.search(signature).group(1)
            trailing = trailing.strip()
            aside = comment_text([trailing]).rstrip(".") if trailing.startswith("/*") else ""
            if not families:
                families.append(("Your program", "", []))
            groups = families[-1][2]
            if comment is None and aside:
                description = aside[0].upper() + aside[1:] + "."
                aside = ""
            elif comment is None:
                undocumented.append(name)
                description = ""
            else:
                description = first_sentence(comment)
            # Declarations right below one another share the comment above
            # the first: one group, one line of description.
            if previous_was_declaration and groups:
                groups[-1][0].append((signature, aside))
            else:
                groups.append(([(signature, aside)], description))
            previous_was_declaration = True
            i += 1
            continue
        i += 1
    return [f for f in families if f[2]], undocumented


def render(families):
    out = [
        "# Reference: every function on one page",
        "",
        "<!-- Made by tools/gen_reference.py from piq/include/piq.h: edit the header, then run",
        "     tools/gen_reference.py. A test fails when this page is older than the header. -->",
        "",
        "Each function with its signature and what it does in one line, grouped as in",
        "[`piq/include/piq.h`](../piq/include/piq.h), where the comment above each",
        "declaration tells the whole story (limits, failures, who frees what). The",
        "pages of [docs/](README.md) show each family in a complete program.",
        "",
    ]
    for name, _note, _functions in families:
        anchor = re.sub(r"[^a-z0-9 -]", "", name.lower()).replace(" ", "-")
        out.append("- [%s](#%s)" % (name, anchor))
    out.append("")
    for name, note, functions in families:
        out.append("## " + name)
        out.append("")
        if note:
            out.append("(" + note + ")")
            out.append("")
        for signatures, description in functions:
            for k, (signature, aside) in enumerate(signatures):
                out.append(("- " if k == 0 else "  ") + "`%s`%s  " % (signature, " (%s)" % aside if aside else ""))
            out.append("  " + description)
        out.append("")
    return "\n".join(out)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    header = args[0] if len(args) > 0 else os.path.join(top, "piq/include/piq.h")
    output = args[1] if len(args) > 1 else os.path.join(top, "docs/reference.md")
    families, undocumented = parse(header)
    if undocumented:
        sys.stderr.write("gen_reference: no comment says what these do: %s\n" % ", ".join(undocumented))
        return 1
    page = render(families)
    if check:
        try:
            with open(output, encoding="utf-8") as f:
                current = f.read()
        except OSError:
            current = None
        if current != page:
            sys.stderr.write("%s is not up to date with %s: run tools/gen_reference.py\n" % (output, header))
            return 1
        return 0
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
