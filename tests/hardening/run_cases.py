#!/usr/bin/env python3
"""Hostile scene and prefab cases run through the game program.

Builds a table of small scene files (wrong JSON types and out-of-range numbers for every
designer field the shipped scenes use, plus structural cases: prefab cycles, deep nesting,
paths that leave the assets folder, raw handles of the wrong type, list overrides), starts
`game --headless` on each and sorts the outcome:

  loaded   status 0
  refused  status 2 with a message on stderr
  crashed  anything else: a signal, another status, a sanitizer report, an uncaught exception

Exits 1 when any case crashed. Usage:
  run_cases.py --game build/release/game [--jobs 4] [--keep DIR] [--list]
"""

import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")

DEEP = 100000


def deep_array(n):
    return "[" * n + "]" * n


# Values put in place of a field's shipped value. Raw text so that numbers JSON can write
# but doubles cannot hold (1e400) and deep nesting reach the parser as they are.
BAD_VALUES = [
    '"text"', "[]", "{}", "null", "true", "2.5", "-1", "0",
    "2147483648", "-2147483649", "9223372036854775807", "18446744073709551615",
    "1e39", "-1e39", "1e400", "[1e39, 0, 0]", "[1, 2, 3, 4, 5]", '["a", "b"]',
    '{"handle": [1, 1]}', '{"handle": "x"}', '{"handle": [1]}', '{"handle": [-1, -1]}',
    '{"handle": [4294967296, 1]}', '{"ref": 5}', '{"ref": "nowhere"}',
    '{"ref": ".", "component": 5}', '[{"target": 1}]', '[null]',
    '"/etc/passwd"', '"../../../../etc/passwd"', '"/dev/zero"', '""', '"."', '"sounds"',
    '"\\u0000\\u001b[31m"', deep_array(300), deep_array(DEEP),
]


def shipped_fields():
    """(component type, field, shipped value) for every field of the shipped scenes."""
    seen = {}

    def walk(obj):
        comps = obj.get("components")
        if isinstance(comps, list):
            for c in comps:
                for key, value in c.items():
                    if key != "type":
                        seen.setdefault((c["type"], key), value)
        for child in obj.get("children", []):
            walk(child)

    for folder in ("scenes", "prefabs"):
        for name in sorted(os.listdir(os.path.join(ASSETS, folder))):
            with open(os.path.join(ASSETS, folder, name)) as f:
                doc = json.load(f)
            for obj in doc.get("objects", []) + ([doc["object"]] if "object" in doc else []):
                walk(obj)
    return sorted(seen.items())


def scene_text(objects_text):
    return '{"objects": [' + objects_text + "]}"


def one_component(type_name, field, value_text):
    return scene_text('{"id": "x", "components": [{"type": %s, %s: %s}]}' %
                      (json.dumps(type_name), json.dumps(field), value_text))


def field_cases():
    cases = []
    for n, ((type_name, field), _value) in enumerate(shipped_fields()):
        # Every field meets a rotating share of the bad values, and every bad value meets
        # every kind of field across the table.
        for k in range(4):
            value = BAD_VALUES[(n * 4 + k) % len(BAD_VALUES)]
            cases.append(("field %s.%s = %s" % (type_name, field, value[:30]),
                          one_component(type_name, field, value), {}))
    return cases


def nested_children(depth):
    text = '{"id": "n"}'
    for _ in range(depth):
        text = '{"id": "n", "children": [%s]}' % text
    return scene_text(text)


def structural_cases():
    p = lambda name: "cases/%s.json" % name
    prefab = lambda obj: json.dumps({"object": obj})
    button_prefab = prefab({"id": "b", "components": [
        {"type": "Button", "onClick": [{"target": ".", "method": "SetActive", "arg": True},
                                       {"target": ".", "method": "SetActive", "arg": False}]}]})
    tween_prefab = prefab({"id": "t", "children": [{"id": "k"}], "components": [
        {"type": "TweenAnimation", "target": {"ref": "k"}}]})
    cases = [
        ("prefab includes itself", scene_text('{"prefab": "%s"}' % p("self")),
         {p("self"): prefab({"id": "s", "children": [{"prefab": p("self")}]})}),
        ("prefab cycle through another", scene_text('{"prefab": "%s"}' % p("a")),
         {p("a"): prefab({"id": "a", "children": [{"prefab": p("b")}]}),
          p("b"): prefab({"id": "b", "children": [{"prefab": p("a")}]})}),
        ("prefab used twice side by side",
         scene_text('{"prefab": "%s", "id": "one"}, {"prefab": "%s", "id": "two"}' %
                    (p("leaf"), p("leaf"))), {p("leaf"): prefab({"id": "leaf"})}),
        ("children nested 5000 deep", nested_children(5000), {}),
        ("children nested 300 deep", nested_children(300), {}),
        ("children nested 200 deep", nested_children(200), {}),
        ("array nested deep in the layer", scene_text('{"id": "x", "layer": %s}' %
                                                      deep_array(DEEP)), {}),
        ("array nested 300 deep in the layer", scene_text('{"id": "x", "layer": %s}' %
                                                          deep_array(300)), {}),
        ("object nested deep in an event argument", scene_text(
            '{"id": "x", "components": [{"type": "Button", "onClick": [{"target": "x", '
            '"method": "SetActive", "arg": %s}]}]}' % ('{"a":' * DEEP + "1" + "}" * DEEP)), {}),
        ("list override on a prefab's event calls", scene_text(
            '{"prefab": "%s", "components": {"Button": {"onClick": '
            '[{"target": ".", "method": "SetActive", "arg": true}]}}}' % p("button")),
         {p("button"): button_prefab}),
        ("list override with more calls than the prefab", scene_text(
            '{"prefab": "%s", "components": {"Button": {"onClick": [%s]}}}' %
            (p("button"), ", ".join(['{"target": ".", "method": "SetActive", "arg": true}'] * 40))),
         {p("button"): button_prefab}),
        ("list override emptied", scene_text(
            '{"prefab": "%s", "components": {"Button": {"onClick": []}}}' % p("button")),
         {p("button"): button_prefab}),
        ("reference override on a prefab", scene_text(
            '{"prefab": "%s", "components": {"TweenAnimation": {"target": null}}}' % p("tween")),
         {p("tween"): tween_prefab}),
        ("prefab path empty", scene_text('{"prefab": ""}'), {}),
        ("prefab path dot", scene_text('{"prefab": "."}'), {}),
        ("prefab path a folder", scene_text('{"prefab": "prefabs"}'), {}),
        ("prefab path absolute", scene_text('{"prefab": "/etc/passwd"}'), {}),
        ("prefab path /dev/zero", scene_text('{"prefab": "/dev/zero"}'), {}),
        ("prefab path climbing out", scene_text('{"prefab": "../assets/prefabs/valuable_box.json"}'),
         {}),
        ("prefab path a number", scene_text('{"prefab": 5}'), {}),
        ("prefab without an object", scene_text('{"prefab": "%s"}' % p("empty")),
         {p("empty"): "{}"}),
        ("prefab not JSON", scene_text('{"prefab": "%s"}' % p("junk")), {p("junk"): "\x00\xff{"}),
        ("prefab override of a missing component", scene_text(
            '{"prefab": "%s", "components": {"Light": {"range": 3}}}' % p("leaf")),
         {p("leaf"): prefab({"id": "leaf"})}),
        ("prefab components override a list", scene_text(
            '{"prefab": "%s", "components": [1]}' % p("leaf")), {p("leaf"): prefab({"id": "leaf"})}),
        ("number past double range", scene_text('{"id": "x", "position": [1e400, 0, 0]}'), {}),
        ("layer past int range", scene_text('{"id": "x", "layer": 4294967297}'), {}),
        ("layer negative", scene_text('{"id": "x", "layer": -1}'), {}),
        ("layer a fraction", scene_text('{"id": "x", "layer": 2.5}'), {}),
        ("layer unknown name with control bytes", scene_text(
            '{"id": "x", "layer": "\\u0001\\u0002' + "A" * 5000 + '"}'), {}),
        ("unknown key with control bytes", scene_text(
            '{"id": "x", "\\u0007\\u001b[2J' + "k" * 5000 + '": 1}'), {}),
        ("objects not a list", '{"objects": 5}', {}),
        ("object not an object", scene_text("5"), {}),
        ("components not a list", scene_text('{"id": "x", "components": 5}'), {}),
        ("component type not a string", scene_text('{"id": "x", "components": [{"type": 5}]}'),
         {}),
        ("duplicate ids", scene_text('{"id": "x"}, {"id": "x"}'), {}),
        ("id a number", scene_text('{"id": 5}'), {}),
        ("name a list", scene_text('{"name": [1]}'), {}),
        ("scene not JSON", "\x00\x01\x02", {}),
        ("scene empty", "", {}),
        ("scene a bare number", "1e400", {}),
    ]
    # Event calls and references by raw handle name whatever object sits at that slot.
    for index in (1, 2, 3, 5, 8, 13, 21, 40):
        for gen in (1, 2):
            cases.append(("event target by handle [%d, %d]" % (index, gen), scene_text(
                '{"id": "x", "components": [{"type": "Light"}, {"type": "Button", "onClick": '
                '[{"target": {"handle": [%d, %d]}, "component": "Button", "method": "Press"}, '
                '{"target": {"handle": [%d, %d]}, "component": "TweenAnimation", '
                '"method": "Play"}]}]}' % (index, gen, index, gen)), {}))
            cases.append(("event argument by handle [%d, %d]" % (index, gen), scene_text(
                '{"id": "x", "components": [{"type": "Light"}, {"type": "Button", "onClick": '
                '[{"target": "x", "method": "SetActive", "arg": {"handle": [%d, %d]}}]}]}' %
                (index, gen)), {}))
            cases.append(("reference by handle [%d, %d]" % (index, gen), scene_text(
                '{"id": "x", "components": [{"type": "Light"}, {"type": "TweenAnimation", '
                '"target": {"handle": [%d, %d]}}]}' % (index, gen)), {}))
    for bad in ('"x"', "5", "[1]", "[-1, 2]", "[1.5, 1]", "[1, 2, 3]", '{"a": 1}'):
        cases.append(("event target handle %s" % bad, scene_text(
            '{"id": "x", "components": [{"type": "Button", "onClick": [{"target": '
            '{"handle": %s}, "method": "SetActive", "arg": true}]}]}' % bad), {}))
        cases.append(("event argument handle %s" % bad, scene_text(
            '{"id": "x", "components": [{"type": "Button", "onClick": [{"target": "x", '
            '"method": "SetActive", "arg": {"handle": %s}}]}]}' % bad), {}))
    for bad in ("5", "[1]", "null", '{"x": 1}'):
        cases.append(("event call component %s" % bad, scene_text(
            '{"id": "x", "components": [{"type": "Button", "onClick": [{"target": "x", '
            '"component": %s, "method": "SetActive"}]}]}' % bad), {}))
        cases.append(("reference component %s" % bad, scene_text(
            '{"id": "x", "components": [{"type": "TweenAnimation", "target": '
            '{"ref": "x", "component": %s}}]}' % bad), {}))
    for arg in ("2147483648", "1e39", "2.5", "-2147483649", "1e400"):
        cases.append(("event argument number %s" % arg, scene_text(
            '{"id": "x", "components": [{"type": "Light"}, {"type": "Button", "onClick": '
            '[{"target": "x", "component": "Light", "method": "SetIntensity", "arg": %s}]}]}' %
            arg), {}))
    return cases


def cli_cases():
    return [
        ("--scene /", None, {}, ["--scene", "/"]),
        ("--scene .", None, {}, ["--scene", "."]),
        ("--scene a folder", None, {}, ["--scene", ASSETS]),
        ("--scene /dev/null", None, {}, ["--scene", "/dev/null"]),
        ("--scene name climbing out", None, {}, ["--scene", "../../../etc/passwd"]),
        ("--scene name with a dot", None, {}, ["--scene", ".."]),
    ]


def all_cases():
    cases = [(name, text, files, None) for name, text, files in structural_cases() + field_cases()]
    return cases + cli_cases()


def run_case(game, work, n, case, timeout):
    name, text, files, args = case
    case_dir = os.path.join(work, "case%04d" % n)
    os.makedirs(case_dir)
    assets = os.path.join(case_dir, "assets")
    os.makedirs(os.path.join(assets, "cases"))
    for entry in os.listdir(ASSETS):
        os.symlink(os.path.join(ASSETS, entry), os.path.join(assets, entry))
    for rel, content in files.items():
        with open(os.path.join(assets, rel), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(content)
    if args is None:
        scene = os.path.join(case_dir, "case.json")
        with open(scene, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)
        args = ["--scene", scene]
    cmd = [game, "--headless", "--frames", "3", "--assets", assets,
           "--data-dir", os.path.join(case_dir, "data")] + args
    env = dict(os.environ, GAME_HEADLESS="1")
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout,
                           env=env)
    except subprocess.TimeoutExpired:
        return name, "crashed", "hung for %ds" % timeout
    err = p.stderr.decode("utf-8", "replace")
    sanitizer = "Sanitizer" in err or "runtime error:" in err
    if p.returncode == 0 and not sanitizer:
        return name, "loaded", ""
    if p.returncode == 2 and not sanitizer and err.strip():
        return name, "refused", err.strip().splitlines()[-1][:200]
    detail = "status %d" % p.returncode if p.returncode >= 0 else "signal %d" % -p.returncode
    lines = [l for l in err.splitlines() if "Sanitizer" in l or "runtime error" in l
             or "terminate" in l or "what()" in l]
    return name, "crashed", detail + (": " + lines[0][:200] if lines else "")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=int, default=60)
    ap.add_argument("--keep", help="leave the case files in this folder")
    ap.add_argument("--list", action="store_true", help="print every case with its outcome")
    args = ap.parse_args()

    cases = all_cases()
    work = args.keep or tempfile.mkdtemp(prefix="hardening-")
    if args.keep:
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
    counts = {"loaded": 0, "refused": 0, "crashed": 0}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(run_case, args.game, work, n, c, args.timeout)
                   for n, c in enumerate(cases)]
        for f in futures:
            name, outcome, detail = f.result()
            counts[outcome] += 1
            if args.list or outcome == "crashed":
                print("%-8s %s%s" % (outcome, name, "  (" + detail + ")" if detail else ""))
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    print("cases: %d tried, %d loaded, %d refused, %d crashed" %
          (len(cases), counts["loaded"], counts["refused"], counts["crashed"]))
    return 1 if counts["crashed"] else 0


if __name__ == "__main__":
    sys.exit(main())
