#!/usr/bin/env python3
"""Writes assets/scenes/Sandbox.json: a lit room with a few loose crates where the simple mover
(PlayerMovement with MouseComponent) walks. Not part of the level flow; open it with
`game --scene Sandbox`.
"""
from scenekit import box, rect, ref, stretch, text, image, write
import level_look as look
import level_props

FLOOR = (0.3, 0.32, 0.3)
WALL = (0.45, 0.42, 0.38)
H = 3.0
HALF = 8.0  # the room is 16 m square


def room():
    out = [box("Floor", (0, -0.1, 0), (2 * HALF, 0.2, 2 * HALF), FLOOR, layer="Ground", look=look.FLOOR_LOOK)]
    for name, pos, size in (("WallNorth", (0, H / 2, HALF + 0.15), (2 * HALF + 0.6, H, 0.3)),
                            ("WallSouth", (0, H / 2, -HALF - 0.15), (2 * HALF + 0.6, H, 0.3)),
                            ("WallEast", (HALF + 0.15, H / 2, 0), (0.3, H, 2 * HALF)),
                            ("WallWest", (-HALF - 0.15, H / 2, 0), (0.3, H, 2 * HALF))):
        out.append(box(name, pos, size, WALL, layer=level_props.WALL_LAYER, look=look.WALL_LOOK))
    # A low step and a platform to jump onto.
    out.append(box("Step", (4, 0.15, 4), (2, 0.3, 2), (0.4, 0.35, 0.3)))
    out.append(box("Platform", (4, 0.6, 6.5), (3, 1.2, 3), (0.35, 0.3, 0.28)))
    for i, (x, z) in enumerate([(-3, 3), (-4, 3.8), (-2.5, 4.6)]):
        out.append({"id": f"Crate{i}", "name": f"Crate{i}", "position": [x, 0.3, z], "scale": [0.6, 0.6, 0.6],
                    "components": [{"type": "BoxCollider"},
                                   {"type": "Rigidbody", "mass": 3, "drag": 1, "angularDrag": 1},
                                   look.mesh("Box", (0.55, 0.4, 0.22), **look.WOOD_LOOK)]})
    return out


def player():
    return {"id": "Player", "name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.05, -5],
            "components": [
                {"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                 "stepOffset": 0.35, "skinWidth": 0.05},
                {"type": "AudioSource", "volume": 0.8},
                {"type": "PlayerMovement", "controller": ref("Player", "CharacterController"), "speed": 8,
                 "gravity": -9.81, "jumpHeight": 3, "groundCheck": ref("Player/GroundCheck"),
                 "groundDistance": 0.4, "groundMask": ["Default", "Ground"],
                 "footStepSound": "sounds/footstep_2.wav", "footStepDelay": 0.45},
                {"type": "PushPhysics"}],
            "children": [
                {"id": "GroundCheck", "name": "GroundCheck", "position": [0, 0, 0]},
                {"id": "Head", "name": "Head", "position": [0, 1.6, 0],
                 "components": [{"type": "MouseComponent", "mouseSensitivity": 100,
                                 "playerBody": ref("Player")},
                                {"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.05,
                                 "backgroundColor": [0.12, 0.13, 0.16]},
                                {"type": "AudioListener"}]}]}


def controls():
    """Touch controls: the joystick feeds the move axes, the pad the look axes, and the jump
    button the space key behind "Jump"."""
    return {"id": "Canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "LookPad", "name": "LookPad",
         "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                         "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                        image([1, 1, 1, 0.0]), {"type": "TouchLookPad", "sensitivity": 0.15}]},
        {"id": "Joystick", "name": "Joystick",
         "components": [rect((0, 0), (260, 260), (320, 320), (0.5, 0.5)), image([1, 1, 1, 0.15]),
                        {"type": "TouchJoystick", "radius": 160,
                         "handle": ref("Canvas/Joystick/Knob", "RectTransform")}],
         "children": [{"id": "Knob", "name": "Knob",
                       "components": [rect((0.5, 0.5), (0, 0), (130, 130)), image([1, 1, 1, 0.35], False)]}]},
        {"id": "JumpBtn", "name": "JumpBtn",
         "components": [rect((1, 0), (-160, 160), (170, 170)), image([0.3, 0.6, 1, 0.45]),
                        {"type": "TouchHoldButton", "keyCode": 32}],
         "children": [{"id": "Label", "name": "Label", "components": [stretch(), text("JUMP", 30)]}]},
        {"id": "Title", "name": "Title",
         "components": [rect((0.5, 1), (0, -40), (800, 60), (0.5, 1)),
                        text("Sandbox: the simple mover", 36, (1, 1, 1, 0.8))]}]}


def scene():
    lamp = {"id": "Lamp", "name": "Lamp", "position": [0, 2.8, 2],
            "components": [{"type": "Light", "lightType": "Point", "intensity": 1.2, "range": 14,
                            "color": [1, 0.9, 0.75]}]}
    doc = {"objects": [
        {"id": "RenderSettings", "name": "RenderSettings",
         "components": [{"type": "RenderSettings", "ambientLight": [0.25, 0.25, 0.28]}]},
        {"id": "Sun", "name": "Sun", "rotation": [50, 30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.6,
                         "color": [1, 0.97, 0.9]}]},
        {"id": "Room", "name": "Room", "children": room() + [lamp]},
        player(),
        controls()]}
    level_props.flicker(doc, "Room/Lamp", maximumDim=0.3, maximumBoost=0.1, speed=0.12, strength=20)
    return doc


if __name__ == "__main__":
    write("scenes/Sandbox.json", scene())
