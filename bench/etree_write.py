#!/usr/bin/env python3
"""Writes the trees of XML files again with xml.etree.ElementTree, the reference for the project's
saves: each file is parsed once, untimed, then all of them are written `times` times into the
output folder. Prints one line per round to the results file: wall and CPU seconds of the writes,
and the bytes written."""
import os
import sys
import time
import xml.etree.ElementTree as ET


def main():
    times, out_folder, results = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    trees = [(ET.parse(path), os.path.join(out_folder, os.path.basename(path))) for path in sys.argv[4:]]
    lines = []
    for _ in range(times):
        wall, cpu = time.perf_counter(), time.process_time()
        for tree, target in trees:
            tree.write(target, encoding="UTF-8", xml_declaration=True)
        wall, cpu = time.perf_counter() - wall, time.process_time() - cpu
        written = sum(os.path.getsize(target) for _, target in trees)
        lines.append(f"{wall} {cpu} {written}\n")
    with open(results, "w") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
