#!/usr/bin/env python3
"""Writes the browser gallery: index.html (the programs in their order, with
what each teaches and a screenshot) and NAME.html for each program (its
canvas, its console output, a close button and its source).

usage: make_pages.py TOP SITE
  TOP   the clone (tour/programs.tsv, the sources, docs/gallery/thumbs)
  SITE  the directory that holds NAME.js and NAME.wasm
"""
import html
import os
import shutil
import sys

PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pages")

# Programs that open no window: their output is the lesson.
CONSOLE = {"chance_draws", "tune_player", "queue_notice", "settings_dump", "location_probe"}


def read_programs(top):
    programs = []
    with open(os.path.join(top, "tour", "programs.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            set_name, number, name, topic = line.split("\t")[:4]
            programs.append({"set": set_name, "number": number, "name": name, "topic": topic,
                             "source": f"{set_name}/{name}.cpp"})
    return programs


def own_programs(top, site, demos):
    """The learner's programs of mine/ that scripts/web NAME built into the site."""
    mine = os.path.join(top, "mine")
    taken = {p["name"] for p in demos}
    found = []
    for file in sorted(os.listdir(mine)) if os.path.isdir(mine) else []:
        name, extension = os.path.splitext(file)
        if extension in (".c", ".cpp") and name not in taken and \
                os.path.exists(os.path.join(site, name + ".js")):
            taken.add(name)
            found.append({"set": "mine", "number": str(len(found) + 1), "name": name,
                          "topic": "a program of my own", "source": f"mine/{file}"})
    return found


def page(title, body, scripts=""):
    return f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>{html.escape(title)}</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
{body}
{scripts}
</body>
</html>
"""


def index(programs, site):
    parts = ['<header><h1>PIQ in your browser</h1>'
             '<p>Every demonstration program, built for the browser. Click one to run it.</p></header><main>']
    current = None
    for p in programs:
        if p["set"] != current:
            if current is not None:
                parts.append("</div>")
            current = p["set"]
            parts.append(f'<h2>{html.escape(current)}</h2><div class="programs">')
        name = p["name"]
        if os.path.exists(os.path.join(site, "thumbs", name + ".png")):
            shot = f'<img src="thumbs/{name}.png" alt="{name}">'
        elif name in CONSOLE:
            shot = '<div class="console-only">(console)</div>'
        else:
            shot = '<div class="console-only">(no screenshot)</div>'
        parts.append(f'<a class="program" id="{name}" href="{name}.html">{shot}'
                     f'<div><span class="number">{p["number"]}.</span> <code>{name}</code></div>'
                     f'<div>{html.escape(p["topic"])}</div></a>')
    parts.append("</div></main>")
    return page("PIQ in your browser", "\n".join(parts))


def program_page(top, p, previous, following):
    name = p["name"]
    with open(os.path.join(top, p["source"]), encoding="utf-8") as f:
        source = f.read()
    nav = ['<a href="index.html">all programs</a>']
    if previous:
        nav.append(f'<a href="{previous["name"]}.html">&larr; {previous["name"]}</a>')
    if following:
        nav.append(f'<a href="{following["name"]}.html">{following["name"]} &rarr;</a>')
    body = f"""<header><h1>{p["set"]} {p["number"]}: <code>{name}</code></h1>
<p>{html.escape(p["topic"])} &middot; {" &middot; ".join(nav)}</p></header>
<main class="run">
<div class="screen">
<canvas id="canvas" width="640" height="480" tabindex="1" oncontextmenu="event.preventDefault()"></canvas>
<div class="controls">
<button id="close">Close the window</button>
<button id="again" hidden>Run again</button>
<span id="status">starting&hellip;</span>
</div>
<div>Console:</div>
<pre id="console"></pre>
</div>
<div class="source"><div>Source: <code>{p["source"]}</code></div>
<pre>{html.escape(source)}</pre></div>
</main>"""
    scripts = f"""<script src="page.js"></script>
<script src="data.js"></script>
<script src="{name}.js"></script>"""
    return page(f"{name} - PIQ", body, scripts)


def main():
    top, site = sys.argv[1:3]
    programs = read_programs(top)
    programs += own_programs(top, site, programs)
    os.makedirs(site, exist_ok=True)
    for f in ("style.css", "page.js"):
        shutil.copyfile(os.path.join(PAGES, f), os.path.join(site, f))
    thumbs = os.path.join(top, "docs", "gallery", "thumbs")
    if os.path.isdir(thumbs):
        shutil.copytree(thumbs, os.path.join(site, "thumbs"), dirs_exist_ok=True)
    with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as f:
        f.write(index(programs, site))
    for i, p in enumerate(programs):
        previous = programs[i - 1] if i > 0 else None
        following = programs[i + 1] if i + 1 < len(programs) else None
        with open(os.path.join(site, p["name"] + ".html"), "w", encoding="utf-8") as f:
            f.write(program_page(top, p, previous, following))


if __name__ == "__main__":
    main()
