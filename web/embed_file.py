#!/usr/bin/env python3
"""Writes a file's bytes as a C array: NAME_data[] and NAME_size.

usage: embed_file.py FILE OUTPUT.c NAME
"""
import os
import sys


def main():
    source, output, name = sys.argv[1:4]
    data = open(source, "rb").read()
    os.makedirs(os.path.dirname(output), exist_ok=True)
    lines = [",".join(str(b) for b in data[i:i + 32]) for i in range(0, len(data), 32)]
    with open(output + ".tmp", "w") as out:
        out.write(f"/* {os.path.basename(source)}, embedded. */\n")
        out.write(f"const unsigned char {name}_data[{len(data)}] = {{\n")
        out.write(",\n".join(lines))
        out.write("\n};\n")
        out.write(f"const unsigned long {name}_size = {len(data)};\n")
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    main()
