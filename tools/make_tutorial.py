#!/usr/bin/env python3
"""Writes the tutorial level, assets/scenes/GamePlay_Tutorial.json.

It plays in the same house as the regular level, with one door, one cart, one monster that
stays where it stands, and the rooms opened one after another. The tutorial manager shows one step at a time and a step is
completed by whichever first-time action comes next, so STEPS lists the steps in the order
the rooms lead the player through them; a step's `opens` are switched off (barriers) or on
(controls) for good when it is completed.

Run it after changing the tutorial and commit what it writes.
"""
from scenekit import box, call, image, rect, ref, stretch, text, write
from level_cart import cart
import level_look as look
import level_monster
import level_props as props
import make_level as level

OBJECTIVE = "Canvas/HUD/ObjectivePanel"
HUD = "Canvas/HUD/"
STUN_BUTTON = HUD + "Abilities/Stun"
HEALTH_BUTTON = HUD + "Abilities/HealthPack"
# Controls that wait for their step; the step's completion leaves them on.
SHOWN_BY_STEPS = [HUD + "DropCartBtn", STUN_BUTTON, HEALTH_BUTTON]

# The west room holds the loot: together more than the tutorial's quota of 1000.
VALUABLES = [
    ("Golden Vase", 350, "sphere", (-11, 0.3, -2.5), (0.5, 0.5, 0.5)),
    ("Crystal Skull", 300, "sphere", (-12.5, 0.25, 1), (0.4, 0.45, 0.4)),
    ("Jewelry Box", 250, "box", (-8, 0.2, 0.5), (0.4, 0.25, 0.3)),
    ("Old Clock", 200, "box", (-9, 0.4, 4), (0.4, 0.6, 0.3)),
    ("Silver Candlestick", 120, "box", (-13, 0.4, 4.5), (0.15, 0.7, 0.15)),
]


def beacon(name, pos):
    """A glowing marker over what the current step is about; shown only with its step."""
    return {"id": name, "name": name, "active": False, "position": list(pos),
            "components": [{"type": "Light", "lightType": "Point", "intensity": 1.2, "range": 3,
                            "color": [0.3, 0.9, 1.0]}],
            "children": [look.part("Glow", "Sphere", (0, 0, 0), (0.22, 0.22, 0.22), (0.3, 0.9, 1.0),
                                   emission=(0.3, 0.9, 1.0)),
                         look.part("Stem", "Cylinder", (0, -0.35, 0), (0.05, 0.25, 0.05),
                                   (0.3, 0.9, 1.0), emission=(0.2, 0.6, 0.7))]}


def barrier(name, x):
    """Crates stacked in a doorway of the corridor wall until a step opens it."""
    return {"id": name, "name": name, "layer": level.SOLID, "position": [x, 1.1, -6],
            "scale": [1.2, 2.2, 0.5], "components": [{"type": "BoxCollider"}],
            "children": [look.part("Crates", "Box", (0, 0, 0), (1, 1, 1), (0.45, 0.3, 0.15),
                                   **look.WOOD_LOOK)]}


def hud_note(name, label, pos, anchor=(1, 0.5)):
    """A short on-screen pointer to a control, shown with its step."""
    return {"id": name, "name": name, "active": False,
            "components": [rect(anchor, pos, (480, 70)), image([0.05, 0.3, 0.35, 0.8], False)],
            "children": [{"id": "Label", "name": "Label",
                          "components": [stretch(), text(label, 32, (0.7, 1, 1, 1))]}]}


def objective_panel():
    # Below the zone's readout at the top middle; room for three lines of text.
    return {"id": "ObjectivePanel", "name": "ObjectivePanel", "active": False,
            "components": [rect((0.5, 1), (0, -275), (1000, 190), (0.5, 1)),
                           image([0.02, 0.1, 0.12, 0.8], False)],
            "children": [
                {"id": "Heading", "name": "Heading",
                 "components": [rect((0.5, 1), (0, -6), (980, 36), (0.5, 1)),
                                text("TUTORIAL", 28, (0.4, 0.9, 1, 1))]},
                {"id": "Text", "name": "Text",
                 "components": [rect((0.5, 0), (0, 8), (980, 138), (0.5, 0)), text("", 34)]}]}


def off(path):
    return call(path, None, "SetActive", False)


def on(path):
    return call(path, None, "SetActive", True)


# (text, HUD object or None, what its completion does)
STEPS = [
    ("Walk to the glowing door and press USE (F) to open it.", "Env/BeaconDoor", []),
    ("Look at a valuable and hold GRAB (E) to lift it with the beam.", "Env/BeaconVase", []),
    ("Keep holding it and slide the bar on the right (or turn the mouse wheel) to move it "
     "nearer or farther.", HUD + "ZoomNote", [off("Env/BarrierMiddle")]),
    ("The middle room is open: walk up to the cart and press USE to push it.",
     "Env/BeaconCart", []),
    ("Put a valuable into the cart: it counts the load every second.",
     HUD + "CartNote", []),
    ("Press DROP to let go of the cart.", HUD + "DropCartBtn",
     [on(HUD + "DropCartBtn"), off("Env/BarrierEast")]),
    ("The east room is open. Tap the grenade button (top right) to take a stun grenade.",
     STUN_BUTTON, [on(STUN_BUTTON)]),
    ("Walk up to the monster and tap the hand button to throw the grenade at it.",
     HUD + "ThrowNote", []),
    ("Stay close: a grenade that goes off near the monster stuns it for a few seconds.",
     "Env/BeaconMonster", []),
    ("Tap the health pack button to take one for when you are hurt. Then bring the loot to "
     "the green pad by the truck and press the red button.", HEALTH_BUTTON, [on(HEALTH_BUTTON)]),
]


def steps():
    return [{"TutorialTxt": t, "HudObj": ref(hud) if hud else None, "OnComplete": done}
            for t, hud, done in STEPS]


def environment():
    content = [level.door("DoorWest", -10), barrier("BarrierMiddle", 0), barrier("BarrierEast", 10)]
    content += [level.valuable(i, *v) for i, v in enumerate(VALUABLES)]
    content += [cart("Cart", (0, 2), yaw=180),
                beacon("BeaconDoor", (-10, 2.6, -6.4)),
                beacon("BeaconVase", (-11, 1.2, -2.5)),
                beacon("BeaconCart", (0, 2.0, 2)),
                beacon("BeaconMonster", (10, 3.0, 3))]
    return level.house(content)


def hud():
    return [objective_panel(),
            hud_note("ZoomNote", "slide here to move it", (-330, 0)),
            hud_note("CartNote", "the cart's load shows here", (40, -370), anchor=(0, 1)),
            hud_note("ThrowNote", "tap the hand button to throw", (-680, 200), anchor=(1, 0))]


def dress(doc):
    """The level's props; the storeroom without its lantern, which would answer a step."""
    props.dress_player_and_ui(doc)
    props.flicker(doc, "Env/Lamp0")
    props.flicker(doc, "Env/Lamp2")
    props.storeroom(doc, loot=False)
    props.spawn_effect(doc, "Env/Valuable1")
    props.ambience(doc)
    return doc


def scene():
    # One monster that stays where it stands until it is stunned, and after.
    monster = level_monster.monster("Monster", (10, 0, 3), [(10, 0, 3), (12, 0, 5)], stay_idle=True,
                                    rotation=180)
    manager = {"id": "Tutorial", "name": "Tutorial",
               "components": [{"type": "TutorialManager", "_TutorialObjs": steps(),
                               "currentIndex": 0, "ObjectivePanel": ref(OBJECTIVE),
                               "ObjectiveTxt": ref(OBJECTIVE + "/Text", "Text")}]}
    doc = level.scene(env=environment(), monsters=monster, extra_hud=hud(), quotas=(1000,),
                      extra_objects=[manager], dress=dress)
    for path in SHOWN_BY_STEPS:
        props.find(doc, path)["active"] = False
    return doc


if __name__ == "__main__":
    write("scenes/GamePlay_Tutorial.json", scene())
