#!/usr/bin/python3
"""Parses a file of HL7 v2 messages with python-hl7, as a lab system's own parser would, and
prints what it read as JSON: a list of messages, each a list of segments, each segment its id
followed by its fields; a field is a list of repetitions, a repetition a list of components, a
component a list of subcomponents, each of those unescaped. MSH-1 and MSH-2 are given as
written. Exits 1 with the parser's complaint on stderr when the file does not parse."""

import json
import sys

import hl7

LEVELS = 4  # field, repetition, component, subcomponent


def tree(message, node, level):
    if level == LEVELS - 1:
        return message.unescape(str(node))
    if isinstance(node, str):
        return [tree(message, node, level + 1)]
    return [tree(message, child, level + 1) for child in node]


def segment(message, seg):
    out = [str(seg[0])]
    for number, field in enumerate(seg[1:], start=1):
        if str(seg[0]) == "MSH" and number <= 2:
            out.append(str(field))
        else:
            out.append(tree(message, field, 0))
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        batch = hl7.parse_batch(data, encoding="utf-8")
    except Exception as error:  # the parser's own complaint is the finding
        print(f"python-hl7 could not parse the file: {error}", file=sys.stderr)
        return 1
    json.dump([[segment(m, s) for s in m] for m in batch], sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
