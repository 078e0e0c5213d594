#!/usr/bin/env python3
"""Checks a manual page against its program: it renders without warnings, its OPTIONS section
has one item for each option of PROGRAM --help and no others, and its SYNOPSIS names the
arguments of the help's usage line. A new option therefore fails here until it is documented.
When the help names keys, the page's KEYS section names the same ones; a file the help names
under the home folder (~/...) is named on the page too.

    check_manpage.py PAGE PROGRAM
"""
import os
import re
import subprocess
import sys

OPTION = re.compile(r"--?[A-Za-z][A-Za-z0-9-]*")
KEY = re.compile(r"\b(?:(?:Ctrl|Alt|Shift)\+)+(?:F[0-9]+|[A-Z])\b|\bF[0-9]+\b")
HOME_FILE = re.compile(r"~/\S*[A-Za-z0-9]")


def render_problems(page):
    env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
    result = subprocess.run(["man", "--warnings", "-l", page], env=env,
                            capture_output=True, text=True)
    problems = []
    if result.returncode != 0:
        problems.append(f"man -l exited with status {result.returncode}")
    if result.stderr.strip():
        problems.append("man -l warned:\n" + result.stderr.rstrip())
    if not result.stdout.strip():
        problems.append("man -l rendered nothing")
    return problems


def sections(page):
    """The roff source's lines by section name (.SH)."""
    found = {}
    name = None
    with open(page, encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if line.startswith(".SH "):
                name = line[4:].strip().strip('"')
                found[name] = []
            elif name is not None:
                found[name].append(line)
    return found


def plain(roff_line):
    """A roff line without its macro and font escapes."""
    text = re.sub(r"^\.[A-Za-z]+\s*", "", roff_line)
    text = text.replace("\\-", "-").replace('"', "")
    return re.sub(r"\\f[BIRP]", "", text)


def documented_options(lines):
    """The options that the items (.TP and .TQ tags) of the OPTIONS section name."""
    options = set()
    for i, line in enumerate(lines[:-1]):
        if line.startswith((".TP", ".TQ")):
            for part in plain(lines[i + 1]).split(","):
                match = OPTION.match(part.strip())
                if match:
                    options.add(match.group())
    return options


def help_options(help_text):
    """The options that the help's definition lines (indented, starting with '-') name."""
    options = set()
    for line in help_text.splitlines():
        if re.match(r"^ {1,4}-", line):
            names = re.split(r"\s{2,}", line.strip())[0]
            for part in names.split(","):
                match = OPTION.match(part.strip())
                if match:
                    options.add(match.group())
    return options


def keys(text):
    """The key combinations a text names, such as Ctrl+Shift+S or F3."""
    return set(KEY.findall(text))


def usage_arguments(help_text):
    """The words after [options] in the help's usage line, without brackets or dots."""
    match = re.search(r"^Usage: \S+ (.*)$", help_text, re.MULTILINE)
    if not match:
        return None
    words = match.group(1).replace("[options]", " ").split()
    return [w.strip("[].") for w in words if w.strip("[].")]


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    page, program = sys.argv[1:]
    problems = render_problems(page)

    help_run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if help_run.returncode != 0:
        problems.append(f"{program} --help exited with status {help_run.returncode}")
    parts = sections(page)
    if "OPTIONS" not in parts or "SYNOPSIS" not in parts:
        problems.append("the page has no OPTIONS or no SYNOPSIS section")
    else:
        in_help = help_options(help_run.stdout)
        in_page = documented_options(parts["OPTIONS"])
        if not in_help:
            problems.append(f"found no options in {program} --help:\n{help_run.stdout}")
        for option in sorted(in_help - in_page):
            problems.append(f"{option} is in --help but has no item in OPTIONS")
        for option in sorted(in_page - in_help):
            problems.append(f"{option} has an item in OPTIONS but is not in --help")
        arguments = usage_arguments(help_run.stdout)
        synopsis = " ".join(plain(line) for line in parts["SYNOPSIS"])
        if arguments is None:
            problems.append(f"{program} --help has no line 'Usage: NAME ...'")
        else:
            for word in arguments:
                if not re.search(rf"\b{re.escape(word)}\b", synopsis):
                    problems.append(f"the usage line's {word} is not in SYNOPSIS")

        keys_in_help = keys(help_run.stdout)
        if keys_in_help:
            keys_in_page = keys(" ".join(plain(line) for line in parts.get("KEYS", [])))
            for key in sorted(keys_in_help - keys_in_page):
                problems.append(f"{key} is in --help but not in the KEYS section")
            for key in sorted(keys_in_page - keys_in_help):
                problems.append(f"{key} is in the KEYS section but not in --help")
        page_text = " ".join(plain(line) for lines in parts.values() for line in lines)
        for path in sorted(set(HOME_FILE.findall(help_run.stdout))):
            if path not in page_text:
                problems.append(f"{path} is in --help but not on the page")

    for problem in problems:
        print(f"{page}: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
