#!/usr/bin/env python3
"""Writes the scenes that run before any level: assets/scenes/Boot.json and MainMenu.json.

The boot scene holds what lives for the whole run. Each entry of PERSISTENT builds one such
object; the objects mark themselves to survive scene loads when they start. Add a builder
to the list to give the run another persistent object.

Run it after changing a menu and commit what it writes.
"""
import ads_scene
import level_look as look
import level_props
from scenekit import box, button, call, image, loading_label, rect, ref, stretch, text, write

# The persistent music player's path; buttons of later scenes find it by this path.
MUSIC = "Music"


def music_player():
    return {"id": MUSIC, "name": MUSIC,
            "components": [{"type": "MusicController",
                            "musicSource": ref(MUSIC + "/MusicSource", "AudioSource"),
                            "effectSource": ref(MUSIC + "/EffectSource", "AudioSource"),
                            "clickSfx": "sounds/click.wav", "DingSFx": "sounds/ding.wav"}],
            "children": [{"id": "MusicSource", "name": "MusicSource",
                          "components": [{"type": "AudioSource", "clip": "sounds/music_loop.wav",
                                          "loop": True, "playOnAwake": True, "volume": 0.5}]},
                         {"id": "EffectSource", "name": "EffectSource",
                          "components": [{"type": "AudioSource"}]}]}


PERSISTENT = [music_player, ads_scene.ad_object]

TITLE = "GRAB & EXTRACT"
TITLE_COLOR = (1, 0.78, 0.25, 1)


def boot_scene():
    canvas = {"id": "Canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "Splash", "name": "Splash", "components": [stretch(), image([0.03, 0.03, 0.05, 1], False)],
         "children": [
             {"id": "Title", "name": "Title",
              "components": [rect((0.5, 0.5), (0, 60), (1400, 180)), text(TITLE, 120, TITLE_COLOR)]},
             {"id": "Studio", "name": "Studio",
              "components": [rect((0.5, 0.5), (0, -80), (1200, 80)),
                             text("a night-shift salvage game", 44, (0.75, 0.75, 0.8, 1))]}]}]}
    objects = [
        {"id": "Camera", "name": "Camera", "tag": "MainCamera",
         "components": [{"type": "Camera", "backgroundColor": [0.03, 0.03, 0.05]}]},
        canvas,
        {"id": "Boot", "name": "Boot", "components": [{"type": "GoToMain", "WaitTime": 1.5}]},
    ]
    objects += [build() for build in PERSISTENT]
    return {"objects": objects}


# The menu's backdrop: the truck parked at night in front of the house the player will enter.
HOUSE = (0.5, 0.46, 0.42)
WINDOW = (1.0, 0.75, 0.35)


def house():
    parts = [
        box("HouseFront", (0, 3, 6), (16, 6, 0.4), HOUSE, look=look.WALL_LOOK),
        box("HouseRoof", (0, 6.4, 8), (17, 0.8, 5), (0.18, 0.12, 0.1)),
        box("Doorway", (0, 1.2, 5.78), (1.6, 2.4, 0.05), (0.05, 0.04, 0.04), collider=False),
        box("Porch", (0, 0.1, 4.8), (4, 0.2, 2), (0.28, 0.26, 0.24)),
    ]
    for i, (x, y) in enumerate([(-5.5, 1.6), (-3, 1.6), (3, 1.6), (5.5, 1.6),
                                (-5.5, 4.2), (-1.5, 4.2), (1.5, 4.2), (5.5, 4.2)]):
        lit = i in (1, 4, 6)
        parts.append({"id": f"Window{i}", "name": f"Window{i}", "position": [x, y, 5.78],
                      "scale": [1.3, 1.2, 0.05],
                      "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {
                          "color": list(WINDOW if lit else (0.08, 0.09, 0.12)),
                          "emissionColor": list(WINDOW if lit else (0, 0, 0))}}]})
    return parts


def loot():
    return [
        box("Crate0", (3.2, 0.4, 2.2), (0.8, 0.8, 0.8), (0.45, 0.3, 0.15), collider=False),
        box("Crate1", (4.0, 0.3, 2.6), (0.6, 0.6, 0.6), (0.4, 0.27, 0.13), collider=False,
            rotation=(0, 25, 0)),
        {"id": "Vase", "name": "Vase", "position": [3.3, 1.05, 2.2], "scale": [0.5, 0.5, 0.5],
         "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                         "material": {"color": [0.95, 0.75, 0.2], "emissionColor": [0.35, 0.25, 0.05]}}]},
    ]


def environment():
    children = [box("Ground", (0, -0.1, 2), (60, 0.2, 40), (0.3, 0.32, 0.28), look=look.FLOOR_LOOK)]
    children += house() + [look.truck((-5.5, 0, 1.5))] + loot()
    children.append({"id": "PorchLamp", "name": "PorchLamp", "position": [0, 2.9, 5.2],
                     "components": [{"type": "Light", "lightType": "Point", "intensity": 2.0,
                                     "range": 9, "color": [1, 0.8, 0.55]}]})
    children.append({"id": "StreetLamp", "name": "StreetLamp", "position": [4.5, 3.5, -1],
                     "components": [{"type": "Light", "lightType": "Point", "intensity": 1.5,
                                     "range": 10, "color": [0.7, 0.8, 1.0]}]})
    return {"id": "Env", "name": "Env", "active": False, "children": children}


def music_toggle():
    # Shows "on" or "off" as stored; each press switches the live player and the display.
    def switch(name, label, method, color):
        return button(name, label, (0, 0), (300, 110), None, color=color, font=38, calls=[
            call({"find": MUSIC}, "MusicController", method),
            call("Canvas/MainMenuPanel/MusicToggle", "PreferenceSwitch", "Refresh")])
    return {"id": "MusicToggle", "name": "MusicToggle",
            "components": [rect((0.5, 0), (-480, 110), (300, 110)),
                           {"type": "PreferenceSwitch", "key": "Music", "fallback": 1,
                            "whenSet": ref("Canvas/MainMenuPanel/MusicToggle/MusicOn"),
                            "whenClear": ref("Canvas/MainMenuPanel/MusicToggle/MusicOff")}],
            "children": [switch("MusicOn", "MUSIC: ON", "MuteMusic", (0.15, 0.4, 0.25, 0.9)),
                         switch("MusicOff", "MUSIC: OFF", "UnMuteMusic", (0.3, 0.15, 0.15, 0.9))]}


def menu_button(name, label, x, method):
    return button(name, label, (x, 110), (300, 110), None, anchor=(0.5, 0), font=36,
                  color=(0.12, 0.13, 0.18, 0.88), calls=[call("Menu", "MainMenuController", method)])


def menu_canvas():
    title = [
        {"id": "Title", "name": "Title",
         "components": [rect((0.5, 1), (0, -110), (1600, 200), (0.5, 1)), text(TITLE, 150, TITLE_COLOR)]},
        {"id": "Tagline", "name": "Tagline",
         "components": [rect((0.5, 1), (0, -300), (1400, 70), (0.5, 1)),
                        text("Find it. Grab it. Get it out before it finds you.", 44, (0.85, 0.85, 0.9, 1))]},
    ]
    panel = {"id": "MainMenuPanel", "name": "MainMenuPanel", "active": False,
             "components": [stretch()], "children": [
        button("PlayBtn", "PLAY", (0, -60), (620, 190), None, font=96, color=(0.9, 0.45, 0.1, 0.95),
               calls=[call("Menu", "MainMenuController", "PlayBtnPressed")]),
        music_toggle(),
        menu_button("PrivacyBtn", "PRIVACY", -160, "PrivacyPolicy"),
        menu_button("RateBtn", "RATE US", 160, "RateUs"),
        menu_button("MoreGamesBtn", "MORE GAMES", 480, "MoreGames"),
    ]}
    loading = {"id": "LoadingPanel", "name": "LoadingPanel", "active": False,
               "components": [stretch(), image([0.02, 0.02, 0.03, 1])],
               "children": [loading_label(72)]}
    return {"id": "Canvas", "name": "Canvas", "components": [{"type": "Canvas"}],
            "children": title + [panel, loading]}


def menu_scene():
    objects = [
        {"id": "RenderSettings", "name": "RenderSettings",
         "components": [{"type": "RenderSettings", "ambientMode": "Hemisphere",
                         "ambientLight": [0.38, 0.42, 0.55], "ambientGroundColor": [0.2, 0.18, 0.15],
                         "fog": True, "fogMode": "Linear", "fogColor": [0.2, 0.24, 0.36],
                         "fogStartDistance": 14, "fogEndDistance": 60}]},
        {"id": "Moon", "name": "Moon", "rotation": [35, -140, 0],
         "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.7,
                         "color": [0.65, 0.75, 1.0]}]},
        {"id": "Camera", "name": "Camera", "tag": "MainCamera", "position": [2.5, 1.7, -8],
         "rotation": [-4, -12, 0],
         "components": [{"type": "Camera", "fieldOfView": 55, "backgroundColor": [0.2, 0.24, 0.36]},
                        {"type": "AudioListener"}]},
        environment(),
        {"id": "Menu", "name": "Menu",
         "components": [{"type": "MainMenuController", "MainMenuPanel": ref("Canvas/MainMenuPanel"),
                         "LoadingPanel": ref("Canvas/LoadingPanel"), "Env": ref("Env")}]},
        menu_canvas(),
    ]
    doc = {"objects": objects}
    level_props.loading_spinner(doc)
    return doc


if __name__ == "__main__":
    write("scenes/Boot.json", boot_scene())
    write("scenes/MainMenu.json", menu_scene())
