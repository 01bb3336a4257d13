#!/usr/bin/env python3
"""Checks what the voice says in one level's transcript.

  check_speech.py TRANSCRIPT [--in-table]   the checks below; exit 1 naming the first fault
  check_speech.py --table OUT T...  writes the reviewer's table of every text the transcripts say

Every `errand` and `lesson` event is followed within a second by a `speak` whose text is a plain
sentence: a capital first, a full stop (or ! or ?) last, none of the design's misspellings
(misspelt.txt). With --in-table, every text said is in docs/spoken.md, so that a reviewer reads all
of them in one place; the table holds the runs of the level tests (each level's own character and
seed), and a new text means running scripts/spoken_table.sh. The table holds each sentence's form:
what a seed draws (a number, the sentence to build) stands as <number> or <sentence>, so any seed's
questions, answers and codes match the rows their kind has.

The activities' own speech too: the start of each outdoor activity (freeze tag's arrival, the race's
first gate, the ball area entered) is followed within a second by a plain sentence, and each quiz
question is spoken (a sentence asking "how many", at least one per right answer).
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLE = os.path.join(ROOT, "docs", "spoken.md")
WITHIN = 1.0


def misspellings():
    with open(os.path.join(HERE, "misspelt.txt")) as f:
        return [l.strip().lower() for l in f if l.strip() and not l.startswith("#")]


def fault_in(text, wrong):
    if not text or not text[0].isupper():
        return "does not start with a capital"
    if text[-1] not in ".!?":
        return "has no full stop"
    words = " " + re.sub(r"[^a-z']+", " ", text.lower()) + " "
    for w in wrong:
        if " " + w + " " in words:
            return 'says "%s"' % w
    return ""


_UNITS = "zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen " \
         "sixteen seventeen eighteen nineteen".split()
_TENS = "twenty thirty forty fifty sixty seventy eighty ninety hundred".split()
_NUMBER = re.compile(r"\b(?:\d+|(?:%s)(?:-(?:%s))?|%s)\b" % ("|".join(_TENS), "|".join(_UNITS[1:10]), "|".join(_UNITS)),
                     re.IGNORECASE)
_SENTENCE = re.compile(r"((?:make the sentence|Now make): ).*\.$")


_PLACE = re.compile(r"^You came (?:second|third|fourth|fifth|sixth|seventh|eighth|ninth|tenth)!")


def form(text):
    """A said text with what a seed draws put as <sentence>, <number> and <place>."""
    text = _SENTENCE.sub(r"\1<sentence>.", text)
    text = _PLACE.sub("You came <place>!", text)
    return _NUMBER.sub("<number>", text)


def said_texts(events):
    return [form(e["text"]) for e in events if e["event"] == "speak"]


def table_texts():
    """The texts of docs/spoken.md: the first cell of each row, between backquotes."""
    out = set()
    with open(TABLE) as f:
        for line in f:
            m = re.match(r"\| `(.*)` \|", line)
            if m:
                out.add(m.group(1).replace("\\|", "|"))
    return out


def check(path, in_table):
    events = [json.loads(l) for l in open(path)]
    wrong = misspellings()
    speaks = [e for e in events if e["event"] == "speak"]

    def said_after(start, what):
        near = [s for s in speaks if 0.0 <= s["t"] - start["t"] <= WITHIN]
        if not near:
            return "%s at %.2f s: nothing said within a second" % (what, start["t"])
        faults = [fault_in(s["text"], wrong) for s in near]
        if all(faults):
            return "%s at %.2f s: %r %s" % (what, start["t"], near[0]["text"], faults[0])
        return ""

    starts = [(e, "errand %s" % e["task"]) for e in events if e["event"] == "errand"]
    starts += [(e, "lesson %s" % e["lesson"]) for e in events if e["event"] == "lesson"]
    starts += outdoor_starts(events)
    for e, what in starts:
        if (fault := said_after(e, what)):
            return fault
    if (fault := quiz_spoken(events)):
        return fault
    missing = sorted(set(said_texts(events)) - table_texts()) if in_table else []
    if missing:
        return "said but not in docs/spoken.md (run scripts/spoken_table.sh): %s" % missing
    return ""


def outdoor_starts(events):
    """Freeze tag starts on arrival, the race at its first gate, the ball game as the pitch is entered."""
    out, errand = [], None
    first = {}
    for e in events:
        if e["event"] == "errand":
            errand = e["task"]
            first = {}
        elif errand == 3 and e["event"] == "arrive" and e.get("task") == 3 and "f" not in first:
            first["f"] = out.append((e, "freeze tag"))
        elif errand == 5 and e["event"] == "move" and e.get("action") == "checkpoint" and "r" not in first:
            first["r"] = out.append((e, "the race"))
        elif errand == 8 and e["event"] == "move" and e.get("by") == "FOOTBALL" and "b" not in first:
            first["b"] = out.append((e, "the ball game"))
    return out


def quiz_spoken(events):
    """Between a quiz's start and its hand-back, a question is asked at least once per right answer."""
    open_quiz, asked, right = None, 0, 0
    for e in events + [{"event": "end", "t": 0}]:
        if e["event"] == "lesson" and e.get("lesson") in (0, 1, 2):
            open_quiz, asked, right = e, 0, 0
        elif open_quiz is None:
            continue
        elif e["event"] == "speak" and "how many" in e["text"].lower():
            asked += 1
        elif e["event"] == "move" and e.get("action") == "number" and e.get("ok"):
            right += 1
        elif e["event"] in ("complete", "end"):
            if asked < max(right, 1):
                return "the quiz at %.2f s asked %d questions aloud for %d right answers" % (open_quiz["t"], asked, right)
            open_quiz = None
    return ""


def write_table(out, paths):
    seen = {}
    for p in sorted(paths, key=lambda p: int(re.sub(r"\D", "", os.path.basename(p)) or 0)):
        level = re.sub(r"\D", "", os.path.basename(p))
        for e in (json.loads(l) for l in open(p)):
            if e["event"] == "speak":
                row = seen.setdefault(form(e["text"]), [form(e.get("shown", "")), []])
                if level not in row[1]:
                    row[1].append(level)
    with open(out, "w") as f:
        f.write("# What the voice says\n\n")
        f.write("Every sentence the voice says in the twenty levels, as the autopilot plays each one in its level\n")
        f.write("test (its own character and seed), with the words the screen shows where they differ. Generated by\n")
        f.write("`scripts/spoken_table.sh` from the levels' transcripts; each level test fails on a sentence that is\n")
        f.write("not here. What a seed draws stands as <number> (a number said in words or figures),\n")
        f.write("<place> (the race's place after the first) or <sentence> (the sentence to build).\n\n")
        f.write("| said | shown | levels |\n|---|---|---|\n")
        for text in sorted(seen):
            shown, levels = seen[text]
            esc = lambda s: s.replace("|", "\\|")
            f.write("| `%s` | %s | %s |\n" % (esc(text), esc(shown) or "(the same)", ", ".join(levels)))


if __name__ == "__main__":
    if len(sys.argv) >= 3 and sys.argv[1] == "--table":
        write_table(sys.argv[2], sys.argv[3:])
        sys.exit(0)
    fault = check(sys.argv[1], "--in-table" in sys.argv[2:])
    if fault:
        print(fault)
        sys.exit(1)
