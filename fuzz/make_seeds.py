#!/usr/bin/env python3
"""Writes the deep and large seeds of the fuzz corpora (fuzz/corpus/NAME/deep_*,
large_*): documents nested past the 256 levels every reader allows, and files
at the size limits of their reader (objects and colliders of a scene, events
of an input file, a label's text). Run from the repository; the seeds are
committed, so run it again only to change them."""
import json
import os
import sqlite3
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
DEPTH = 1024  # four times the limit; any depth past 256 takes the same path


def write(target, name, text):
    os.makedirs(os.path.join(ROOT, target), exist_ok=True)
    mode = "wb" if isinstance(text, bytes) else "w"
    with open(os.path.join(ROOT, target, name), mode) as f:
        f.write(text)


def arrays(depth=DEPTH):
    return "[" * depth + "]" * depth


def objects(depth=DEPTH):
    return '{"a":' * depth + "1" + "}" * depth


def elements(depth=DEPTH, tag="b"):
    return ("<%s>" % tag) * depth + ("</%s>" % tag) * depth


def body(i, cols=64):
    return {"name": "B%d" % i, "position": [i % cols * 0.1, i // cols * 0.1],
            "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.04}]}


# scene files and templates
write("fuzz_scene_loader", "deep_field.json",
      '{"objects": [{"name": "A", "components": [{"type": "BoxCollider2D", "size": %s}]}]}' % arrays())
write("fuzz_scene_loader", "deep_section.json", '{"objects": [], "physics": %s}' % objects())
write("fuzz_scene_loader", "large_colliders.json", json.dumps({"objects": [body(i) for i in range(1025)]}))
write("fuzz_scene_loader", "large_objects.json", '{"objects": [' + ", ".join(["{}"] * 20001) + "]}")
write("fuzz_template", "crate.json", json.dumps(
    {"name": "Crate", "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [1, 1]}],
     "children": [{"name": "Lid", "position": [0, 0.6], "components": [{"type": "BoxCollider2D", "size": [1, 0.2]}]}]}))
write("fuzz_template", "deep_field.json",
      '{"name": "Deep", "components": [{"type": "CircleCollider2D", "radius": %s}]}' % arrays())
write("fuzz_template", "large_children.json", json.dumps({"name": "Pile", "children": [body(i) for i in range(1025)]}))

# input files
write("fuzz_input_file", "taps.json", json.dumps({"events": [
    {"at": 0.5, "tap": [0.5, 0]}, {"at": 1, "drag": [[0, 0], [1, 0], [1, 1]], "duration": 0.3},
    {"at": 2, "down": [0, 0]}, {"at": 2.1, "move": [0.2, 0]}, {"at": 2.2, "up": None}]}))
write("fuzz_input_file", "deep_events.json", '{"events": %s}' % arrays())
write("fuzz_input_file", "large_drag.json", json.dumps({"events": [{"at": 0, "drag": [[0, 0], [1, 1]], "duration": 1700}]}))
write("fuzz_input_file", "large_taps.json", json.dumps({"events": [{"at": i * 0.01, "tap": [0, 0]} for i in range(3000)]}))
write("fuzz_input_file", "late_touch.json", json.dumps({"events": [{"at": 86400, "tap": [0, 0]}]}))

# settings and PINFOLD_* values (the same bytes feed both)
write("fuzz_settings", "settings.json", json.dumps({"ads": {"rewardedReady": "random", "seed": 7}, "net.online": False}))
write("fuzz_settings", "deep.json", '{"ads": %s}' % objects())
write("fuzz_settings", "deep_value", arrays())
write("fuzz_settings", "large.json", json.dumps({"k%d" % i: {"v": i} for i in range(2000)}))

# data tables
with open(os.path.join(os.path.dirname(ROOT), "..", "assets", "Data", "LevelData.json")) as f:
    write("fuzz_level_data", "LevelData.json", f.read())
with open(os.path.join(os.path.dirname(ROOT), "..", "assets", "Data", "Skins.json")) as f:
    write("fuzz_skins", "Skins.json", f.read())
write("fuzz_level_data", "deep.json", '{"Levels": [{"Level": %s}]}' % arrays())
write("fuzz_level_data", "large.json", json.dumps({"Levels": [{"Level": "Level %d" % i, "Gold": 20} for i in range(2000)]}))
write("fuzz_skins", "deep.json", '{"skinConfigs": %s}' % arrays())
write("fuzz_skins", "large.json", json.dumps({"skinConfigs": [{"avt": "skins/avt_%d" % i, "Price": i} for i in range(3000)]}))

# stored values, remote configuration, skeletons
write("fuzz_stored_values", "deep_skins", '[{"Type": 1, "note": %s}]' % arrays())
write("fuzz_stored_values", "large_skins", json.dumps([{"Type": i} for i in range(3000)]))
write("fuzz_remote_config", "deep.json", '{"data": {"ShowRateLevel": true, "new": %s}}' % objects())
write("fuzz_remote_config", "large.json", json.dumps({"code": "0", "data": {"k%d" % i: i for i in range(2000)}}))
write("fuzz_skeleton", "deep.json", '{"bones": [{"name": "root"}], "animations": {"x": %s}}' % objects())
write("fuzz_skeleton", "large.json", json.dumps(
    {"bones": [{"name": "root"}] + [{"name": "b%d" % i, "parent": "root"} for i in range(3000)]}))

# XML: language files, the more-games list, SVG art
write("fuzz_localize", "deep.xml", "<Language><Next>" + elements() + "</Next></Language>")
write("fuzz_localize", "large.xml", "<Language>" + "".join("<K%d>text %d</K%d>" % (i, i, i) for i in range(2000)) + "</Language>")
write("fuzz_more_games", "deep.xml", "<moregames><app><link>https://a.example.test/?id=a</link>"
      "<icon>https://a.example.test/a.png</icon>" + elements() + "</app></moregames>")
svg = "<svg xmlns='http://www.w3.org/2000/svg' width='%s' height='%s'%s>%s</svg>"
write("fuzz_svg_art", "pin.svg", svg % (100, 40, " data-pivot='0 0.5'",
      "<rect x='2' y='2' width='96' height='36' rx='18' fill='#f5c242' stroke='#2b2340' stroke-width='4'/>"))
write("fuzz_svg_art", "deep.svg", svg % (10, 10, "", elements(tag="g")))
write("fuzz_svg_art", "large.svg", svg % (1000, 1000, "", "".join(
    "<circle cx='%d' cy='%d' r='4' fill='#3fa9f5'/>" % (i % 100 * 10, i // 100 * 10) for i in range(2000))))
write("fuzz_svg_art", "huge_size.svg", svg % ("1e9", "1e9", "", "<rect width='100%' height='100%'/>"))

# the store: a sound one with the game's values, and the same cut short
with tempfile.TemporaryDirectory() as d:
    path = os.path.join(d, "prefs.sqlite")
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE prefs ( key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
               " value NOT NULL) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs VALUES (?, ?, ?)",
                   [("Gold", 0, 1234), ("LevelMax", 0, 37), ("SkinsProgress", 2, '[{"Type":0},{"Type":2}]'),
                    ("volume", 1, 0.5)] + [("Story%02d" % i, 0, 1) for i in range(40)])
    db.commit()
    db.close()
    with open(path, "rb") as f:
        sound = f.read()
write("fuzz_store", "prefs.sqlite", sound)
write("fuzz_store", "cut_short.sqlite", sound[: len(sound) // 2])
write("fuzz_store", "header_only.sqlite", sound[:100])
