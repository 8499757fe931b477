#!/usr/bin/env python3
"""Writes the test scenes of the ad layer into tests/scenarios/scenes/:

- ads_level.json: the level with the ad object (and its debug panel) beside it, so that a
  scenario can play the ad paths inside a level; its interstitial timer runs every 30 s;
- ads_boot.json: the ad object alone, for the start-up and region scenarios.
"""
import os

import ads_scene
import make_level
from scenekit import write

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "scenarios", "scenes")


def camera():
    return {"id": "Camera", "name": "Camera", "tag": "MainCamera",
            "components": [{"type": "Camera", "backgroundColor": [0.05, 0.05, 0.08]}]}


if __name__ == "__main__":
    level = make_level.scene()
    for o in level["objects"]:
        if o["id"] == ads_scene.LEVEL_ADS:
            o["components"][0]["TimerMax"] = 30  # a period a scenario can wait for
    level["objects"].append(ads_scene.ad_object(debug_panel=True))
    write("ads_level.json", level, OUT)
    write("ads_boot.json", {"objects": [camera(), ads_scene.ad_object(debug_panel=True)]}, OUT)
