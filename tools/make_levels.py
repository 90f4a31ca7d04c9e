#!/usr/bin/env python3
"""Writes the designed levels, assets/Resources/LevelData.json, from the table below.

Each level is five rows of three cells, the top row (the red side) first. A cell is "." (plain ground),
"B<n>" a blue fort with n troops, "R<n>" a red fort, "N<n>" a neutral fort, "M<n>" a monster with n hit
points, or "x2", "x3", "x5" a plate copying the soldiers that cross it. The lesson of a level goes into
every cell's label, so a designer reading the document sees what the level teaches.

The numbers are tuned with tools/balance (see the README); run this after changing one, then the lab.
Usage: tools/make_levels.py [output file]
"""
import json
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Resources",
                                                           "LevelData.json")

# (lesson, rows top to bottom). One new idea at a time; after a hard level comes a lighter one.
LEVELS = [
    ("take the neutral fort then the red one", [" .  R3   .", " .   .   .", "N3   .   .", " .   .   .", " .  B15  ."]),
    ("two neutral forts", [" .  R6   .", " .   .   .", "N4   .  N4", " .   .   .", " .  B15  ."]),
    ("three neutral forts", [" .  R8   .", "N4   .  N4", " .   .   .", " .  N4   .", " .  B15  ."]),
    ("a x2 plate doubles the soldiers that cross it", [" .  R10  .", " .   .   .", " .  x2   .", " .   .   .", " .  B15  ."]),
    ("two forts of your own", [" .  R12  .", " .   .   .", "N4   .  N4", " .   .   .", "B12  .  B10"]),
    ("the monster in the middle fights whoever passes", [" .  R10  .", "N5   .   .", " .  M10  .", " .   .   .", "B14  .  B10"]),
    ("two red forts", ["R8   .  R8", " .   .   .", "N5   .  N5", " .   .   .", "B15  .  B12"]),
    ("a x3 plate", ["R10  .  R10", " .   .   .", " .  x3   .", "N6   .  N6", "B15  .  B12"]),
    ("a stronger red fort", [" .  R20  .", "N6   .  N6", " .  x2   .", " .   .   .", "B15  .  B12"]),
    ("the monster guards the plate", ["R10  .  R10", " .  x2   .", "N6  M12 N6", " .   .   .", "B16  .  B14"]),
    ("a x5 plate", [" .  R16  .", "N8   .   .", "x5   .  N8", " .   .   .", "B16  .   ."]),
    ("three red forts", ["R8  R8  R8", " .   .   .", "N6  x2  N6", " .   .   .", "B16  .  B16"]),
    ("neutral forts near the red side", ["R12  .  R12", "N8   .  N8", " .  x3   .", " .   .   .", "B16  .  B14"]),
    ("two plates", [" .  R20  .", "N6   .  N6", "x2   .  x3", " .   .   .", "B16  .  B12"]),
    ("a quick win to rest", [" .  R10  .", " .   .   .", "N6  x2  N6", " .   .   .", "B18  .  B14"]),
    ("your fort stands alone in a corner", ["R10 R10   .", " .   .   .", "N6   .  N6", " .   .   .", " .   .  B20"]),
    ("one fort of your own against two", ["R10  .  R10", " .   .   .", "N8  x2  N8", " .   .   .", " .  B20  ."]),
    ("a breather", [" .  R14  .", "N8   .  N8", " .  x3   .", " .   .   .", "B18  .  B14"]),
    ("two monsters", ["R12  .  R12", "M10  .  M10", " .  N8   .", " .   .   .", "B18  .  B16"]),
    ("three forts of your own", ["R14 R14 R14", " .   .   .", "N8  x2  N8", " .   .   .", "B16 B10 B16"]),
    ("a monster and a x5 plate", ["R16  .  R16", " .  M15  .", "N8   .  N8", " .  x5   .", "B18  .  B16"]),
    ("a red fort in the middle", [" .  R16  .", "R10  .  R10", " .  N8   .", " .  x2   .", "B18  .  B18"]),
    ("a breather with two plates", [" .  R16  .", "N8   .  N8", "x2   .  x3", " .   .   .", "B18  .  B16"]),
    ("four red forts", ["R12  .  R12", "R8   .  R8", " .  x3   .", "N8   .  N8", "B18  .  B18"]),
    ("strong neutral forts", ["R16  .  R16", "N14  .  N14", " .  x2   .", " .   .   .", "B18  .  B16"]),
    ("alone in the corner again", ["R11 R11   .", " .   .   .", "N6   .  N6", " .   .   .", " .   .  B22"]),
    ("one fort against three", ["R6  R6  R6", " .   .   .", "N6   .  N6", " .   .   .", " .  B20  ."]),
    ("an easier one", [" .  R18  .", "N10  .  N10", " .  x3   .", " .   .   .", "B20  .  B18"]),
    ("red troops rise", ["R30  .  R30", " .   .   .", "N10 x2  N10", " .   .   .", "B20  .  B18"]),
    ("monsters on both flanks", ["R18  .  R18", "M15  .  M15", " .  x3   .", "N8   .   .", "B20  .  B16"]),
    ("a wide front", ["R16 R20 R16", " .   .   .", "N10 x3  N10", " .   .   .", "B20 B12 B20"]),
    ("breathe", [" .  R20  .", "N10  .  N10", " .  x5   .", " .   .   .", "B20  .  B18"]),
    ("neutral forts in the way", ["R20  .  R20", " .  N12  .", "N12 x2  N12", " .   .   .", "B20  .  B20"]),
    ("four red forts and a monster", ["R14  .  R14", "R8  M15  R8", " .  x3   .", "N10  .  N10", "B22  .  B20"]),
    # A medium lead-in: from a sure win straight to the corner levels was too steep a drop for the regular player.
    ("a corner fort with a plate", ["R21 R21   .", " .   .   .", "N6  x2  N6", " .   .   .", " .   .  B20"]),
    # The neutral fort beside the corner is weaker so the step from 35 stays small; 37 stays the hardest.
    ("alone in the corner against stronger forts", ["R12 R12   .", " .   .   .", "N6   .  N5", " .   .   .", " .   .  B20"]),
    ("one fort against two from a stronger start", ["R11  .  R11", " .   .   .", "N8  x2  N8", " .   .   .", " .  B22  ."]),
    ("one more breather", [" .  R24  .", "N12  .  N12", " .  x5   .", " .   .   .", "B22  .  B20"]),
    ("everything at once", ["R20 R24 R20", "M20  .  M20", "N12 x3  N12", " .   .   .", "B22 B14 B22"]),
    ("the last designed battle", ["R24  .  R24", "R12 x2  R12", " .  M20  .", "N12  .  N12", "B24 B16 B24"]),
]

ROWS = ("top", "upper", "middle", "lower", "bottom")
COLUMNS = ("left", "centre", "right")
KINDS = {"B": (103, "blue fort"), "R": (101, "red fort"), "N": (102, "neutral fort"), "M": (301, "monster")}
PLATES = {"x2": 201, "x3": 202, "x5": 203}


def cell(level, lesson, row, column, token):
    where = f"{ROWS[row]} {COLUMNS[column]}"
    if token == ".":
        ident, amount, what = 104, 0, "ground"
    elif token in PLATES:
        ident, amount, what = PLATES[token], 0, f"plate {token}"
    elif token[0] in KINDS and token[1:].isdigit():
        ident, what = KINDS[token[0]]
        amount = int(token[1:])
    else:
        raise SystemExit(f"level {level}: cell {where}: not a cell: {token!r}")
    return f"L{level} {lesson}: {where} {what},{ident},{amount}"


def level_string(level, lesson, rows):
    if "," in lesson or ";" in lesson:
        # The label is the first field of every cell: a comma or a semicolon would split the cell.
        raise SystemExit(f"level {level}: the lesson {lesson!r} holds a comma or a semicolon")
    if len(rows) != 5:
        raise SystemExit(f"level {level}: {len(rows)} rows instead of 5")
    cells = []
    for row, text in enumerate(rows):
        tokens = text.split()
        if len(tokens) != 3:
            raise SystemExit(f"level {level}: row {row + 1} has {len(tokens)} cells instead of 3")
        cells.extend(cell(level, lesson, row, column, token) for column, token in enumerate(tokens))
    return ";".join(cells)


def main():
    document = {"LevelData": [level_string(index + 1, lesson, rows) for index, (lesson, rows) in enumerate(LEVELS)]}
    with open(OUT, "w") as out:
        json.dump(document, out, indent=2, ensure_ascii=False)
        out.write("\n")
    print(f"make_levels: wrote {len(LEVELS)} levels to {OUT}")


if __name__ == "__main__":
    main()
