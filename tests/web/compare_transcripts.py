#!/usr/bin/env python3
"""compare_transcripts.py DESKTOP.jsonl PAGE_CONSOLE.txt: the page's transcript lines (the JSON
lines among its console lines) must be the desktop's, every field, up to and with level_complete.
Log events are left out: their words are the platform's (the page says it has no voice library).
Exits 1 naming the first difference."""
import json
import sys


def events(lines):
    out = []
    for line in lines:
        line = line.strip()
        if not line.startswith('{"t":'):
            continue
        event = json.loads(line)
        if event["event"] == "log":
            continue
        out.append(event)
        if event["event"] == "level_complete":
            return out, True
    return out, False


def main():
    desktop, desktop_done = events(open(sys.argv[1], encoding="utf-8"))
    page, page_done = events(open(sys.argv[2], encoding="utf-8", errors="replace"))
    if not desktop_done:
        sys.exit("compare: the desktop's run did not complete the level")
    for i, (d, p) in enumerate(zip(desktop, page)):
        if d != p:
            sys.exit(f"compare: event {i} differs:\n  desktop {json.dumps(d)}\n  page    {json.dumps(p)}")
    if len(page) != len(desktop) or not page_done:
        sys.exit(f"compare: the page has {len(page)} events to the level's end, the desktop {len(desktop)}")
    print(f"compare: the page's {len(page)} events to the level's end are the desktop's")


if __name__ == "__main__":
    main()
