#!/usr/bin/env python3
"""Turns one of the READMEs into a stand-alone HTML page for the Windows zip.

usage: markdown_to_html.py IN.md OUT.html

The page is UTF-8 and says so in a <meta charset> element, so any Windows
browser shows the Japanese text right whatever the system's code page. The
Markdown is rendered by cmark-gfm (GitHub's dialect, with tables); each
heading gets the id GitHub gives it, so the table of contents links work;
links between the READMEs point to their HTML pages; and a sentence broken
across source lines between Japanese characters is joined again.
"""
import html
import re
import subprocess
import sys

STYLE = """
body { font-family: "Yu Gothic UI", "Meiryo UI", Meiryo, "MS PGothic", sans-serif;
       max-width: 52em; margin: 2em auto; padding: 0 1em; line-height: 1.6; }
pre, code { font-family: "MS Gothic", Consolas, monospace; }
pre { background: #f4f4f4; padding: 0.6em; overflow-x: auto; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.5em; vertical-align: top; }
img { max-width: 100%; }
"""


def heading_id(text):
    """GitHub's anchor for a heading: lower case, punctuation dropped, blanks as '-'."""
    plain = html.unescape(re.sub(r"<[^>]+>", "", text)).strip().lower()
    return re.sub(r"[^\w\- ]", "", plain).replace(" ", "-")


def join_japanese_lines(body):
    """Drops the line breaks of the source between two Japanese characters
    outside <pre>: a browser would show each as a blank in the sentence."""
    parts = re.split(r"(<pre[\s>].*?</pre>)", body, flags=re.S)
    return "".join(part if part.startswith("<pre") else
                   re.sub(r"(?<=[^\x00-\x7f])\n(?=[^\x00-\x7f])", "", part)
                   for part in parts)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        markdown = f.read()
    body = subprocess.run(
        ["cmark-gfm", "--unsafe", "--extension", "table", "--extension", "autolink"],
        input=markdown, capture_output=True, text=True, encoding="utf-8", check=True).stdout
    body = re.sub(r"<h([1-6])>(.*?)</h\1>",
                  lambda m: f'<h{m[1]} id="{heading_id(m[2])}">{m[2]}</h{m[1]}>', body)
    body = re.sub(r'href="(README(?:\.ja)?)\.md', r'href="\1.html', body)
    body = join_japanese_lines(body)
    title_match = re.search(r"<h1[^>]*>(.*?)</h1>", body)
    title = re.sub(r"<[^>]+>", "", title_match[1]) if title_match else "Velmora"
    lang = "ja" if source.endswith(".ja.md") else "en"
    page = (f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
            f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}</body>\n</html>\n")
    with open(target, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(page)


if __name__ == "__main__":
    main()
