#!/usr/bin/env python3
"""Writes the battle's model, unit, effect and marker prefabs under assets/Resources/Prefabs.

Every camp is told by shape as well as colour: blue forts are round towers, red forts square keeps,
neutral forts hexagonal huts; blue units are discs, red units diamonds, neutral ones balls. The level of
a fort adds a storey. Run it after changing a value here; tests/battle/assets checks what it wrote loads.
Usage: tools/make_battle_prefabs.py [assets folder]
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
PREFABS = os.path.join(ROOT, "Resources", "Prefabs")

CAMPS = {
    "Blue": {"main": "#2F80ED", "light": "#8AB8F7", "body": ("Cylinder", 16), "roof": ("Cone", 16),
             "unit": ("Cylinder", 12, [0.6, 0.6, 0.3], 0)},
    "Red": {"main": "#EB5757", "light": "#F4A3A3", "body": ("Box", 4), "roof": ("Prism", 4),
            "unit": ("Box", 4, [0.46, 0.46, 0.3], 45)},
    "Empty": {"main": "#BDBDBD", "light": "#E0E0E0", "body": ("Cylinder", 6), "roof": ("Cone", 6),
              "unit": ("Sphere", 8, [0.5, 0.5, 0.5], 0)},
}
# Skin accents: trim and banner colours.
SKINS = {1: "#F2C94C", 2: "#27AE60", 3: "#9B51E0", 4: "#F2994A", 5: "#56CCF2", 6: "#333333"}
# Per fort type: footprint, storey height, send and recover periods; per unit type: speed and damage. The
# footprints are the look only (the fort's collider keeps its own radius): under the tilted battle camera a
# fort on the far row must still be a fifth of a phone screen's width across.
TYPES = {
    "Infantry": {"width": 2.8, "storey": 0.5, "send": 0.9, "recover": 1.4, "speed": 3.0, "damage": 1},
    "Tank": {"width": 3.1, "storey": 0.42, "send": 1.2, "recover": 0.9, "speed": 2.4, "damage": 2},
    "Tower": {"width": 2.6, "storey": 0.65, "send": 0.8, "recover": 1.1, "speed": 3.6, "damage": 1},
}


def write(path, value):
    full = os.path.join(PREFABS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        json.dump(value, out, indent=1, ensure_ascii=False)
        out.write("\n")


def part(name, shape, size, offset, colour, segments=16, rotation=None):
    node = {"name": name, "components": [
        {"type": "PrimitiveMesh", "mShape": shape, "mSize": size, "mOffset": offset, "mSegments": segments},
        {"type": "MeshRenderer", "mColor": colour}]}
    if rotation is not None:
        node["transform"] = {"rotation": rotation}
    return node


def fort_model(kind, skin, camp):
    t = TYPES[kind]
    c = CAMPS[camp]
    body_shape, body_segments = c["body"]
    roof_shape, roof_segments = c["roof"]
    levels = []
    for level in (1, 2, 3):
        height = t["storey"] * (level + 1)
        width = t["width"] * (1.0 + 0.06 * (level - 1))
        children = [
            part("Body", body_shape, [width, width, height], [0, 0, -height / 2], c["main"], body_segments),
            part("Trim", body_shape, [width * 1.08, width * 1.08, 0.16], [0, 0, -height + 0.08], SKINS[skin],
                 body_segments),
            part("Roof", roof_shape, [width * 1.1, width * 1.1, 0.7], [0, 0, -height - 0.35], c["light"],
                 roof_segments),
        ]
        if camp != "Empty":
            # A banner on a pole, one more for each level: the level reads at a glance.
            for k in range(level):
                x = (k - (level - 1) / 2) * 0.6
                children.append(part(f"Banner{k}", "Box", [0.08, 0.08, 0.6], [x, 0, -height - 0.95], "#5A4632"))
                children.append(part(f"Flag{k}", "Quad" if camp == "Blue" else "Prism", [0.45, 0.32, 0.01],
                                     [x + 0.22, 0, -height - 1.11], SKINS[skin]))
        levels.append({"name": f"Level{level}", "active": level == 1, "children": children})
    return {"name": f"{kind}{camp}", "components": [{"type": "FortModel", "mCaptureBurst": f"Prefabs/Effect/Capture{camp}"}],
            "children": levels}


def soldier(kind, skin, camp):
    t = TYPES[kind]
    shape, segments, size, turn = CAMPS[camp]["unit"]
    scale = {"Infantry": 1.0, "Tank": 1.3, "Tower": 0.85}[kind]
    body = part("Body", shape, [s * scale for s in size], [0, 0, -size[2] * scale / 2], CAMPS[camp]["main"],
                segments, [0, 0, turn])
    # A few pixels across on a phone: a faceted gem reads as well as a ball at a sixth of the triangles,
    # and a crowd of 1,500 draws one each.
    badge = part("Badge", "Sphere", [0.2, 0.2, 0.2], [0, 0.08, -size[2] * scale - 0.08], SKINS[skin], 4)
    return {"name": f"Soldier{kind}{camp}", "tag": "Charactor", "layer": 9,
            "components": [
                {"type": "SoldierBase", "SodierType": "Infantry", "MoveSpeed": t["speed"], "Damage": t["damage"],
                 "DeathEffect": "@Prefabs/Effect/SoldierDeath"},
                {"type": "Collider", "mRadius": 0.25}],
            "children": [{"name": "Model", "components": [{"type": "Animator", "mParameters": ["Move", "Attack"]}],
                          "children": [body, badge]}]}


def monster_model(skin, camp):
    c = CAMPS[camp]
    shape, segments, _, turn = c["unit"]
    # One monster at a time: it keeps rounder outlines than the crowd's units.
    segments = {"Cylinder": 16, "Sphere": 12}.get(shape, segments)
    return {"name": f"Monster{camp}", "components": [{"type": "Animator", "mParameters": ["Move", "Attack"]}],
            "children": [
                # The hit-point ring on the ground, dark under a band that reads on every theme; the band
                # is an arc of the hit points left.
                part("RingShadow", "Cylinder", [1.7, 1.7, 0.04], [0, 0, -0.02], "#1A1A1A", 24),
                {"name": "Ring", "components": [
                    {"type": "HitPointRing", "mOuterRadius": 0.75, "mInnerRadius": 0.5, "mZ": -0.1, "mSegments": 48},
                    {"type": "MeshRenderer", "mColor": "#EB5757" if camp != "Red" else "#F2C94C"}]},
                part("Body", shape, [1.1, 1.1, 0.95], [0, 0, -0.5], c["main"], segments, [0, 0, turn]),
                part("ArmL", "Sphere", [0.32, 0.32, 0.45], [-0.66, 0.1, -0.5], c["main"], 8),
                part("ArmR", "Sphere", [0.32, 0.32, 0.45], [0.66, 0.1, -0.5], c["main"], 8),
                part("Horns", "Cone", [0.6, 0.35, 0.5], [0, 0, -1.22], SKINS[skin], 8),
                part("EyeL", "Sphere", [0.26, 0.26, 0.26], [-0.22, 0.45, -0.72], "#FFFFFF", 8),
                part("EyeR", "Sphere", [0.26, 0.26, 0.26], [0.22, 0.45, -0.72], "#FFFFFF", 8),
                part("PupilL", "Sphere", [0.12, 0.12, 0.12], [-0.22, 0.57, -0.75], "#1A1A1A", 6),
                part("PupilR", "Sphere", [0.12, 0.12, 0.12], [0.22, 0.57, -0.75], "#1A1A1A", 6),
                part("Mouth", "Box", [0.44, 0.08, 0.08], [0, 0.52, -0.38], "#1A1A1A"),
            ]}


def effect(name, colour, size, duration):
    return {"name": name, "components": [
        {"type": "ParticleSystem", "mDuration": duration, "mColor": colour, "mStartSize": size, "mRate": 40,
         "mSpeed": 2},
        {"type": "AutoDestroy", "Delay": duration + 0.2}]}


def main():
    for kind in TYPES:
        for skin in SKINS:
            for camp in CAMPS:
                write(f"Fort/{kind}/Skin{skin:02d}/{camp}", fort_model(kind, skin, camp))
                write(f"Soldier/{kind}/Skin{skin:02d}/{camp}", soldier(kind, skin, camp))
    for skin in SKINS:
        for camp in CAMPS:
            write(f"Monster/Skin{skin:02d}/{camp}", monster_model(skin, camp))
    write("Fort/FortBase", {
        "name": "Fort", "tag": "Barrack", "layer": 8,
        "components": [{"type": "FortBase", "mSendDelta": TYPES["Infantry"]["send"],
                        "mRecoverDelta": TYPES["Infantry"]["recover"]},
                       {"type": "Collider", "mRadius": 1.1, "mStatic": True}],
        "children": [{"name": "ModelTrans"}]})
    write("Monster/Monster", {
        "name": "Monster", "tag": "Charactor", "layer": 9,
        "components": [
            {"type": "SoldierMonster", "SodierType": "Monster", "MonsterHP": 50, "MoveSpeed": 2, "Damage": 1,
             "DeathEffect": "@Prefabs/Effect/SoldierDeath", "AttackEffect": "@Prefabs/Effect/MonsterAttack",
             "mModelTrans": "ModelTrans"},
            {"type": "Collider", "mRadius": 0.5}],
        "children": [
            {"name": "ModelTrans"},
            # World-space label: 100 x 50 canvas units shown 2 x 1 world units.
            {"name": "HP", "transform": {"position": [0, 1.0, -1.8], "scale": 0.022},
             "components": [{"type": "RectTransform", "mSizeDelta": [100, 50]},
                            {"type": "Canvas", "mRenderMode": "WorldSpace"},
                            {"type": "Text", "mText": "50", "mFontSize": 36, "mColor": "#FFFFFF"},
                            {"type": "Outline", "mEffectColor": "#1A1A1A", "mEffectDistance": [2, 2]}]}]})
    write("Effect/AddEffect", effect("AddEffect", "#F2C94C", 0.3, 0.8))
    write("Effect/BarrackEffect", effect("BarrackEffect", "#8C6A46", 0.25, 0.5))
    write("Effect/FX_Change", effect("FX_Change", "#FFFFFF", 0.5, 1.0))
    # A capture bursts in the new owner's light colour, fast and wide, around the popping fort (120 a second
    # over 0.4 s fills the renderer's 48 live particles).
    for camp, c in CAMPS.items():
        burst = effect(f"Capture{camp}", c["light"], 0.55, 0.4)
        burst["components"][0].update({"mRate": 120, "mSpeed": 7})
        write(f"Effect/Capture{camp}", burst)
    # A fight flashes bright on every floor: the camps' light colours read on brown tunnels and white ice.
    write("Effect/SoldierDeath", effect("SoldierDeath", "#FFF4C2", 0.35, 0.4))
    write("Effect/MonsterAttack", effect("MonsterAttack", "#F2994A", 0.6, 0.8))
    # The dots of a path being drawn, in the player's light colour with a dark rim so they read on every
    # ground; they pulse, and remove themselves after the pointer lets go.
    write("Points/PathPoint", {"name": "PathPoint", "components": [
        {"type": "PrimitiveMesh", "mShape": "Cylinder", "mSize": [0.42, 0.42, 0.03], "mOffset": [0, 0, -0.05],
         "mSegments": 16},
        {"type": "MeshRenderer", "mColor": CAMPS["Blue"]["light"]},
        {"type": "PointDelect"}],
        "children": [part("Rim", "Cylinder", [0.54, 0.54, 0.02], [0, 0, -0.03], "#1A1A1A", 16)]})
    # The ring around the fort a drawn path will end on: a halo on the ground that the fort stands in.
    write("Points/TargetRing", {"name": "TargetRing", "children": [
        part("Rim", "Cylinder", [4.6, 4.6, 0.02], [0, 0, -0.04], "#1A1A1A", 32),
        part("Halo", "Cylinder", [4.3, 4.3, 0.03], [0, 0, -0.06], CAMPS["Blue"]["light"], 32)]})
    write("Points/RoadPoint", {"name": "RoadPoint", "children": [
        part("Arrow", "Prism", [0.28, 0.3, 0.04], [0, 0, -0.03], "#F5F0E6")]})
    write("Digger", {
        "name": "Digger",
        "components": [{"type": "Digger", "DiggingFx": "Dust", "DiggingSpeed": 5, "Radius": 1}],
        "children": [
            {"name": "Dust", "components": [{"type": "ParticleSystem", "mPlayOnAwake": False, "mLoop": True,
                                             "mColor": "#D9C3A0", "mStartSize": 0.4, "mRate": 40, "mSpeed": 2}]},
            # A machine twice a soldier's reach: tracks, a yellow body, a dark cab and a grey drill in front.
            part("TrackL", "Box", [0.262, 1.425, 0.3], [-0.562, -0.15, -0.15], "#333333"),
            part("TrackR", "Box", [0.262, 1.425, 0.3], [0.562, -0.15, -0.15], "#333333"),
            part("Body", "Box", [0.975, 1.275, 0.6], [0, -0.15, -0.45], "#F2C94C"),
            part("Drill", "Cone", [0.675, 0.675, 0.9], [0, 0.825, -0.45], "#BDBDBD", 12, [-90, 0, 0]),
            part("DrillBand", "Cylinder", [0.75, 0.75, 0.15], [0, 0.45, -0.45], "#828282", 12, [-90, 0, 0]),
            part("Cab", "Box", [0.6, 0.525, 0.413], [0, -0.413, -0.938], "#333333"),
        ]})
    regions()
    map_art()


def regions():
    stamp = {"name": "Stamp", "components": [{"type": "Stamp", "radius": 1.5}]}
    for name in ("RegionStampEnemy", "RegionStampNormal", "RegionStampPlayer"):
        write(f"Region/{name}", {"prefab": "Prefabs/Region/RegionPlate", "name": name,
                                 "children": [stamp, {"prefab": "Prefabs/Fort/FortBase", "name": "Fort"}]})
    write("Region/RegionPlateMonster_1", {"prefab": "Prefabs/Region/RegionPlate", "name": "RegionPlateMonster_1",
                                          "children": [{"prefab": "Prefabs/Monster/Monster"}]})
    for number in (2, 3, 5):
        # The factor as text on the plate: "x2" reads at a glance where a row of studs had to be counted.
        factor = {"name": "Factor", "transform": {"position": [0, 0, -0.08], "scale": 0.03},
                  "components": [{"type": "RectTransform", "mSizeDelta": [80, 60]},
                                 {"type": "Canvas", "mRenderMode": "WorldSpace"},
                                 {"type": "Text", "mText": f"x{number}", "mFontSize": 48, "mColor": "#FFFFFF"},
                                 {"type": "Outline", "mEffectColor": "#1A1A1A", "mEffectDistance": [2, 2]}]}
        write(f"Region/RegionPlateBufferx{number}", {
            "prefab": "Prefabs/Region/RegionPlate", "name": f"RegionPlateBufferx{number}",
            "children": [{"name": "Plate", "components": [
                {"type": "SetBuffer", "RandomNumber": number},
                {"type": "Collider", "mShape": "Box", "mHalfSize": [1.4, 1.4], "mStatic": True}],
                "children": [part("Slab", "Box", [2.6, 2.6, 0.06], [0, 0, -0.03], "#B8860B"),
                             part("Face", "Box", [2.2, 2.2, 0.04], [0, 0, -0.07], "#F2C94C"), factor]}]})


# Map themes: surface, tunnel wall and tunnel floor colours, then the props beyond the ground ring. The
# art's TerrainTheme paints every region in the first two; the floor is a ground sheet under the board,
# which tunnels lay bare. Tunnels stay darker than the surface, and the surface light enough that the
# white troop numbers in their dark rim and the camp colours read on it.
THEMES = [
    ("Forest", "#7BC67E", "#4E8F51", "#3B3024",
     [("Trunk", "Cylinder", [0.5, 0.5, 1.2], "#6B4E2A"), ("Crown", "Cone", [2.2, 2.2, 2.6], "#4E8F51")]),
    ("IceAge", "#DDEFF7", "#8FB3C9", "#44586A",
     [("Block", "Box", [1.8, 1.6, 1.4], "#8FBFDF"), ("Peak", "Prism", [1.4, 1.2, 1.8], "#FFFFFF")]),
    ("Desert", "#E3C58A", "#B8894A", "#6B4E2A",
     [("Cactus", "Cylinder", [0.6, 0.6, 2.4], "#5B8C3A"), ("Dune", "Sphere", [3.0, 2.0, 0.8], "#C9A24F")]),
]


def map_art():
    spots = [(x, y) for x in (-19, 19) for y in range(-24, 25, 8)] + [(x, y) for y in (-27, 27) for x in (-12, 0, 12)]
    # A portrait screen shows the ring only beyond the board's far edge, under the top bar: a row of
    # smaller props there, clear of the board, frames the board in portrait too.
    near = [(x, 13.4 + (k % 2) * 0.8) for k, x in enumerate((-8.5, -4.5, -0.5, 3.5, 7.5))]
    for index, (theme, surface, wall, floor, props) in enumerate(THEMES):
        children = [part("Ground", "Quad", [60, 80, 0], [0, 0, 0.6], floor)]
        for k, (x, y) in enumerate(near):
            node = {"name": f"RingProp{k}", "transform": {"position": [x, y, 0], "scale": 0.6}, "children": []}
            stack = 0.0
            for name, shape, size, colour in props:
                node["children"].append(part(name, shape, size, [0, 0, -stack - size[2] / 2], colour, 10))
                stack += size[2] * 0.8
            children.append(node)
        for k, (x, y) in enumerate(spots):
            node = {"name": f"Prop{k}", "transform": {"position": [x + (k % 3) - 1, y, 0]}, "children": []}
            stack = 0.0
            for name, shape, size, colour in props:
                node["children"].append(part(name, shape, size, [0, 0, -stack - size[2] / 2], colour, 10))
                stack += size[2] * 0.8
            children.append(node)
        write(f"MapBattle/Map{index:02d}", {
            "name": f"Map{theme}",
            "components": [{"type": "TerrainTheme", "mSurfaceColor": surface, "mWallColor": wall,
                            "mFloorColor": floor, "mFloor": "Ground"}],
            "children": children})


if __name__ == "__main__":
    main()
