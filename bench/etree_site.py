#!/usr/bin/env python3
"""The reference for the site generator's XML steps: Python's xml.etree.ElementTree building the
store's XML files element by element and writing them. The trees come from the files the program
wrote, parsed once and not timed; each round then builds every tree anew (elements, attributes and
texts) and writes it into the output folder.
Usage: etree_site.py ROUNDS OUTPUT_FOLDER RESULTS FILE...
Writes one line per round to RESULTS: wall and CPU seconds of the round and the bytes written."""
import os
import sys
import time
import xml.etree.ElementTree as ET


def build(source):
    element = ET.Element(source.tag, source.attrib)
    element.text, element.tail = source.text, source.tail
    element.extend(build(child) for child in source)
    return element


def main():
    rounds, out_folder, results = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    sources = [(ET.parse(path).getroot(), os.path.join(out_folder, os.path.basename(path))) for path in sys.argv[4:]]
    lines = []
    for _ in range(rounds):
        wall, cpu = time.perf_counter(), time.process_time()
        for root, target in sources:
            ET.ElementTree(build(root)).write(target, encoding="UTF-8", xml_declaration=True)
        wall, cpu = time.perf_counter() - wall, time.process_time() - cpu
        written = sum(os.path.getsize(target) for _, target in sources)
        lines.append(f"{wall} {cpu} {written}\n")
    with open(results, "w") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
