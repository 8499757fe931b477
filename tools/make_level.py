#!/usr/bin/env python3
"""Writes the level scene assets/scenes/GamePlay.json and its prefabs.

The level is laid out here in code so that rooms, doors and valuables stay consistent;
run it after changing the layout and commit what it writes.
"""
from scenekit import ROUND, box, button, call, image, loading_label, panel, rect, ref, round_control, stretch, text, write
from level_abilities import ability_hud, hand, player_abilities, use_button
from level_cart import cart, cart_hud, cart_target
import ads_scene
import level_look as look
import level_monster
import level_props

# The monster starts in the middle room and walks the hall and both middle doorways.
MONSTER_ROUTE = [(0, 0, 3), (0, 0, -10), (10, 0, -11), (-7, 0, -10)]

WALL = look.WALL_COLOR
# Walls, ceilings and furniture sides: solid for the mover and the rays, never ground to stand on.
SOLID = "Obstacle"
FLOOR = look.FLOOR_COLOR
H = 3.0  # wall height


def walls():
    out = []
    # Outer shell: x from -15 to 15, z from -20 to 8.
    out.append(box("WallWest", (-15.25, H / 2, -6), (0.5, H, 28.5), WALL, layer=SOLID, look=look.WALL_LOOK))
    out.append(box("WallEast", (15.25, H / 2, -6), (0.5, H, 28.5), WALL, layer=SOLID, look=look.WALL_LOOK))
    out.append(box("WallSouth", (0, H / 2, -20.25), (31, H, 0.5), WALL, layer=SOLID, look=look.WALL_LOOK))
    out.append(box("WallNorth", (0, H / 2, 8.25), (31, H, 0.5), WALL, layer=SOLID, look=look.WALL_LOOK))
    # The corridor wall at z = -6 with a 1.2 m opening in front of each room (x = -10, 0, 10).
    edges = [-15, -10.6, -9.4, -0.6, 0.6, 9.4, 10.6, 15]
    for i in range(0, len(edges), 2):
        a, b = edges[i], edges[i + 1]
        out.append(box(f"CorridorWall{i // 2}", ((a + b) / 2, H / 2, -6), (b - a, H, 0.3), WALL, layer=SOLID, look=look.WALL_LOOK))
    # Walls between the rooms.
    out.append(box("RoomWallWest", (-5, H / 2, 1), (0.3, H, 14), WALL, layer=SOLID, look=look.WALL_LOOK))
    out.append(box("RoomWallEast", (5, H / 2, 1), (0.3, H, 14), WALL, layer=SOLID, look=look.WALL_LOOK))
    return out


def door(name, x, start_open=False):
    # The hinge is the door's own object: the turn and the collider move together.
    closed = [0, 0, 0]
    opened = [0, -100, 0]
    return {"id": name, "name": name, "layer": "Interactable", "position": [x - 0.6, 0, -6],
            "rotation": opened if start_open else closed,
            "components": [{"type": "BoxCollider", "center": [0.6, 1.1, 0], "size": [1.2, 2.2, 0.12]},
                           {"type": "InteractAbleDoor", "OpenPos": opened, "ClosePos": closed,
                            "isOpen": start_open}],
            "children": [{"id": "Panel", "name": "Panel", "position": [0.6, 1.1, 0],
                          "scale": [1.2, 2.2, 0.1],
                          "components": [{"type": "MeshRenderer", "mesh": "Box",
                                          "material": {"color": [0.45, 0.28, 0.15]}}]}]}


VALUABLES = [
    # name, value, collider shape, position, collider size (the look is in level_look.py)
    ("Old Radio", 90, "box", (-10.2, 0.2, -15.3), (0.5, 0.35, 0.3)),
    ("Golden Vase", 350, "sphere", (-11, 0.3, 2), (0.5, 0.5, 0.5)),
    ("Old Clock", 200, "box", (-8, 0.4, 4), (0.4, 0.6, 0.3)),
    ("Silver Candlestick", 120, "box", (-12, 0.4, -2), (0.15, 0.7, 0.15)),
    ("Painting", 450, "box", (-1, 0.6, 5), (1.0, 0.8, 0.08)),
    ("Ruby Statue", 500, "box", (2, 0.5, 2), (0.3, 0.9, 0.3)),
    ("Globe", 160, "sphere", (1, 0.3, -2), (0.6, 0.6, 0.6)),
    ("Crystal Skull", 300, "sphere", (9, 0.25, 4), (0.4, 0.45, 0.4)),
    ("Jewelry Box", 250, "box", (12, 0.2, 0), (0.4, 0.25, 0.3)),
    ("Typewriter", 180, "box", (7, 0.25, -3), (0.5, 0.3, 0.4)),
]


def valuable(index, name, value, shape, pos, size):
    # The root stays unscaled: the collider takes the size, the parts draw the item.
    collider = ({"BoxCollider": {"size": list(size)}} if shape == "box"
                else {"SphereCollider": {"radius": max(size) / 2}})
    return {"prefab": f"prefabs/valuable_{shape}.json", "id": f"Valuable{index}", "name": name,
            "position": list(pos),
            "components": dict(collider, ValueableObject={"ItemName": name, "ItemValue": value}),
            "children": look.valuable_parts(name)}


def prefab_valuable(shape):
    collider = {"type": "BoxCollider"} if shape == "box" else {"type": "SphereCollider", "radius": 0.5}
    return {"object": {
        "id": "valuable", "name": "Valuable", "layer": "Valuable",
        "components": [collider,
                       {"type": "Rigidbody", "mass": 2, "drag": 0.1, "angularDrag": 0.5},
                       {"type": "ValueableObject", "Hud": ref("Marker")}],
        "children": [{"id": "Marker", "name": "Marker", "position": [0, 0.65, 0],
                      "scale": [0.15, 0.15, 0.15],
                      "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                      "material": {"color": [1, 0.85, 0.2],
                                                   "emissionColor": [1, 0.8, 0.2]}}]}]}}


def environment():
    children = [door("DoorWest", -10), door("DoorMiddle", 0, start_open=True), door("DoorEast", 10)]
    children += [valuable(i, *v) for i, v in enumerate(VALUABLES)]
    # A cabinet door on a hinge: the beam pulls it round by force.
    children.append(box("Cabinet", (13.5, 1, 3), (1.0, 2.0, 0.6), (0.35, 0.25, 0.15), layer=SOLID))
    children.append({"id": "CabinetDoor", "name": "CabinetDoor", "layer": "Valuable",
                     "position": [13.5, 1, 2.62],
                     "components": [{"type": "BoxCollider", "center": [0.45, 0, 0], "size": [0.9, 1.8, 0.06]},
                                    {"type": "Rigidbody", "mass": 3, "angularDrag": 2},
                                    {"type": "HingeJoint", "anchor": [0, 0, 0], "axis": [0, 1, 0],
                                     "useLimits": True, "minAngle": -120, "maxAngle": 120}],
                     "children": [{"id": "Panel", "name": "Panel", "position": [0.45, 0, 0],
                                   "scale": [0.9, 1.8, 0.05],
                                   "components": [{"type": "MeshRenderer", "mesh": "Box",
                                                   "material": {"color": [0.5, 0.35, 0.2]}}]}]})
    return house(children, [cart("Cart", (-5, -16.3), yaw=90)])


def house(content, at_truck=()):
    """The house every level plays in: floor, ceiling, walls, lamps, the truck at the start
    and the extraction zone beside it, around the level's own `content` (doors, valuables...)
    and what stands by the truck (`at_truck`). The root "Env" starts off; the game manager
    switches it on."""
    children = [box("Floor", (0, -0.1, -6), (31, 0.2, 29), FLOOR, look=look.FLOOR_LOOK),
                look.ceiling(H)]
    children += walls()
    children += content
    children.append({"id": "Truck", "name": "Truck", "layer": SOLID, "position": [-4, 1.2, -18.3],
                     "scale": [6, 2.4, 2.5], "components": [{"type": "BoxCollider"}]})
    children.append(look.truck((-4, 0, -18.3)))
    children += at_truck
    children.append({"id": "ExtractionZone", "name": "ExtractionZone", "position": [4, 0, -15],
                     "components": [{"type": "DrovikZone", "ZoneScale": [1.5, 1.5, 1.5],
                                     "Offset": [0, 1.5, 0], "ValueableLayer": ["Valuable"],
                                     "ValueText": ref("Canvas/HUD/ZoneValue", "Text"),
                                     "ButtonHud": ref("Canvas/HUD/ZoneButtonHud"),
                                     "Pipe": ref("Env/ExtractionZone/Pipe"),
                                     "PipeTarget": ref("Env/ExtractionZone/PipeTarget"),
                                     "exitBtn": ref("Env/ExitButton")}],
                     "children": [
                         box("Pad", (0, 0.01, 0), (3, 0.02, 3), (0.1, 0.5, 0.2), layer="Default",
                             collider=False),
                         {"id": "Pipe", "name": "Pipe", "position": [0, 4.5, 0], "scale": [1.2, 1.5, 1.2],
                          "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                          "material": {"color": [0.5, 0.5, 0.55]}}]},
                         {"id": "PipeTarget", "name": "PipeTarget", "position": [0, 2.0, 0]}]
                     + look.pipe_shaft(H)})
    children.append({"id": "ExitButton", "name": "ExitButton", "layer": "Interactable",
                     "position": [6.5, 1.6, -12],
                     "components": [{"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
                                    {"type": "ExitButton", "canInteract": True,
                                     "BtnModel": ref("Env/ExitButton/Model"), "DownPos": [0, -0.08, 0],
                                     "OnInteract": [call("Env/ExtractionZone", "DrovikZone",
                                                         "ExtractUsingPipe"),
                                                    ads_scene.analytics_event("extraction")]}],
                     "children": [box("Post", (0, -0.8, 0), (0.2, 1.6, 0.2), (0.3, 0.3, 0.3),
                                      layer="Default", collider=False),
                                  {"id": "Model", "name": "Model", "position": [0, 0.1, 0],
                                   "scale": [0.3, 0.15, 0.3],
                                   "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                                   "material": {"color": [0.9, 0.1, 0.1],
                                                                "emissionColor": [0.4, 0, 0]}}]}]})
    children += look.lamps(H)
    return {"id": "Env", "name": "Env", "active": False, "children": children}


def player():
    return {"id": "Player", "name": "Player", "tag": "Player", "layer": "Player",
            "position": [-12, 0.05, -14.5], "rotation": [0, 90, 0],
            "components": [
                {"type": "CharacterController", "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                 "stepOffset": 0.3, "skinWidth": 0.05},
                {"type": "PlayerInputs", "_PlayerInteraction": ref("Player", "PlayerInteraction")},
                {"type": "PlayerStats", "MaxHealth": 100, "MaxStamina": 10,
                 "HealthIndicator": ref("Canvas/HUD/Health", "Text"),
                 "StaminaIndicator": ref("Canvas/HUD/Stamina", "Text"),
                 "DamageEffect": ref("Canvas/HUD/DamageFlash"),
                 "EffectSource": ref("Player/Sfx", "AudioSource"),
                 "FallDamageAudio": "sounds/fall.wav",
                 "HitGrunts": ["sounds/hurt_1.wav", "sounds/hurt_2.wav", "sounds/hurt_3.wav"],
                 "OnDeath": [call("UI", "UI_Manager", "PlayerDied"),
                             ads_scene.analytics_event("player_death")]},
                {"type": "FirstPersonController", "GroundLayers": ["Default", "Ground"],
                 "hasFallDamage": True, "CameraTarget": ref("Player/CameraRoot")},
                {"type": "PlayerInteraction", "CastPos": ref("Player/CameraRoot/Camera"),
                 "castLength": 3, "interactableLayer": ["Interactable", SOLID, "Cart"], "_Input": ref("Player"),
                 "Torch": ref("Player/CameraRoot/Camera/Torch")},
                {"type": "GrabController", "CastPoint": ref("Player/CameraRoot/Camera"),
                 "m_collisionMask": ["Valuable", "Interactable", SOLID],
                 "NormalCrossHair": "sprites/crosshair_dot.png",
                 "InteractAbleCrossHair": "sprites/crosshair_grab.png",
                 "NormalColor": [1, 1, 1, 0.8], "InteractableColor": [0.3, 1, 0.4, 1]}],
            "children": [
                {"id": "CameraRoot", "name": "CameraRoot", "position": [0, 1.6, 0],
                 "children": [{"id": "Camera", "name": "Camera", "tag": "MainCamera",
                               "components": [{"type": "Camera", "fieldOfView": 65,
                                               "nearClipPlane": 0.05,
                                               "backgroundColor": [0.02, 0.02, 0.03]},
                                              {"type": "AudioListener"}],
                               "children": [{"id": "Torch", "name": "Torch", "active": False,
                                             "position": [0.2, -0.2, 0],
                                             "components": [{"type": "Light", "lightType": "Spot",
                                                             "intensity": 2.2, "range": 18,
                                                             "spotAngle": 50,
                                                             "color": [1, 0.95, 0.85]}]},
                                            hand()]}]},
                {"id": "Sfx", "name": "Sfx", "components": [{"type": "AudioSource"}]},
                cart_target()]}


def hud(extra=()):
    """The level HUD; `extra` adds the level's own HUD objects."""
    # The right thumb's controls, each apart from the next: jump at the corner, grab beside it,
    # use above them, run and throw toward the middle, crouch up out of the way. The bottom
    # row stands 110 units up, clear of the banner ad strip along the bottom edge.
    controls = {"id": "Controls", "name": "Controls", "components": [stretch()], "children": [
        {"id": "LookPad", "name": "LookPad",
         "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                         "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                        image([1, 1, 1, 0.0]), {"type": "TouchLookPad", "sensitivity": 0.15}]},
        {"id": "Joystick", "name": "Joystick",
         "components": [rect((0, 0), (260, 370), (320, 320), (0.5, 0.5)),
                        {"type": "Image", "color": [1, 1, 1, 0.16], "raycastTarget": True, "sprite": ROUND},
                        {"type": "TouchJoystick", "radius": 160, "handle": ref("Canvas/HUD/Controls/Joystick/Knob", "RectTransform")}],
         "children": [{"id": "Knob", "name": "Knob",
                       "components": [rect((0.5, 0.5), (0, 0), (130, 130)),
                                      {"type": "Image", "color": [1, 1, 1, 0.45], "raycastTarget": False,
                                       "sprite": ROUND}]}]},
        round_control("SprintBtn", "RUN", (-660, 230), 150, (0.95, 0.7, 0.2, 0.55),
                      {"type": "TouchHoldButton", "keyCode": 304}),
        round_control("JumpBtn", "JUMP", (-160, 280), 190, (0.3, 0.6, 1, 0.55),
                      {"type": "TouchHoldButton", "keyCode": 32}),
        round_control("CrouchBtn", "CROUCH", (-440, 600), 130, (0.6, 0.6, 0.65, 0.5),
                      {"type": "TouchTapButton", "keyCode": 99}, label_size=24)]}
    grab_controls = {"id": "GrabControls", "name": "GrabControls", "active": False,
                     "components": [stretch()], "children": [
        round_control("ThrowBtn", "THROW", (-680, 440), 160, (1, 0.35, 0.25, 0.6),
                      {"type": "TouchTapButton", "mouseButton": 1}, label_size=28),
        {"id": "ZoomBar", "name": "ZoomBar",
         "components": [rect((1, 0.5), (-60, 60), (90, 420)), image([1, 1, 1, 0.2]),
                        {"type": "TouchZoom", "mode": 0}]}]}
    dim = [0, 0, 0, 0.45]
    children = [
        # A red wash at every hit, gone a second later; under every control.
        {"id": "DamageFlash", "name": "DamageFlash", "active": False,
         "components": [stretch(), image([0.85, 0.05, 0.05, 0.3], False),
                        {"type": "DisableAfterTime", "Timer": 1}]},
        controls,
        # Banked and quota read as one line: "$0/$600".
        {"id": "QuotaBack", "name": "QuotaBack",
         "components": [rect((1, 1), (-30, -28), (420, 84), (1, 1)), image(dim, False)]},
        {"id": "Banked", "name": "Banked",
         "components": [rect((1, 1), (-235, -35), (200, 70), (1, 1)), text("<color=green>$</color>0", 48, align=5)]},
        {"id": "Target", "name": "Target",
         "components": [rect((1, 1), (-235, -35), (200, 70), (0, 1)), text("/<color=green>$</color>0", 48, align=3)]},
        {"id": "StatsBack", "name": "StatsBack",
         "components": [rect((0, 1), (30, -28), (360, 140), (0, 1)), image(dim, False)]},
        {"id": "HealthLabel", "name": "HealthLabel",
         "components": [rect((0, 1), (50, -40), (200, 56), (0, 1)), text("HEALTH", 28, (1, 0.55, 0.55, 1), align=3)]},
        {"id": "Health", "name": "Health",
         "components": [rect((0, 1), (240, -40), (130, 56), (0, 1)), text("100", 44, (1, 0.45, 0.45, 1), align=5)]},
        {"id": "StaminaLabel", "name": "StaminaLabel",
         "components": [rect((0, 1), (50, -100), (200, 56), (0, 1)), text("STAMINA", 28, (0.6, 0.85, 1, 1), align=3)]},
        {"id": "Stamina", "name": "Stamina",
         "components": [rect((0, 1), (240, -100), (130, 56), (0, 1)), text("10", 44, (0.55, 0.82, 1, 1), align=5)]},
        {"id": "CrossHair", "name": "CrossHair",
         "components": [rect((0.5, 0.5), (0, 0), (40, 40)),
                        {"type": "Image", "color": [1, 1, 1, 0.8], "raycastTarget": False,
                         "sprite": "sprites/crosshair_dot.png"},
                        {"type": "TweenAnimation", "target": 0, "punch": True,
                         "punchAmount": [0.6, 0.6, 0], "duration": 0.25, "autoplay": False,
                         "ignoreTimeScale": True}]},
        round_control("GrabBtn", "GRAB", (-420, 340), 220, (0.3, 1, 0.45, 0.6),
                      {"type": "TouchHoldButton", "keyCode": 101}, active=False, label_size=36),
        round_control("InteractBtn", "USE", (-200, 540), 180, (1, 0.9, 0.3, 0.6),
                      {"type": "TouchTapButton", "keyCode": 102}, active=False, label_size=34),
        grab_controls,
        {"id": "PauseBtn", "name": "PauseBtn",
         "components": [rect((0.5, 1), (0, -30), (100, 100), (0.5, 1)),
                        {"type": "Image", "color": [0.15, 0.15, 0.2, 0.85], "raycastTarget": True,
                         "sprite": ROUND},
                        {"type": "Button", "onClick": [call("UI", "UI_Manager", "PauseBtn")]}],
         "children": [{"id": "Label", "name": "Label", "components": [stretch(), text("II", 40)]}]},
        {"id": "ReturnToTruckBtn", "name": "ReturnToTruckBtn",
         "components": [rect((0, 1), (30, -185), (360, 80), (0, 1)), image([0.2, 0.42, 0.27, 0.9]),
                        {"type": "Button", "onClick": [call("UI", "UI_Manager", "ReturnToTruckBtn")]}],
         "children": [{"id": "Label", "name": "Label", "components": [stretch(), text("Return to truck", 32)]}]},
        {"id": "ZoneValue", "name": "ZoneValue",
         "components": [rect((0.5, 1), (0, -140), (400, 60), (0.5, 1)), text("0 $", 40, (0.6, 1, 0.6, 1))]},
        {"id": "ZoneButtonHud", "name": "ZoneButtonHud", "active": False,
         "components": [rect((0.5, 1), (0, -210), (700, 50), (0.5, 1)), text("Press the red button to extract", 32)]},
        {"id": "PricePanel", "name": "PricePanel", "active": False,
         "components": [rect((0, 0), (0, 0), (320, 110), (0.5, 0)), image([0, 0, 0, 0.55], False),
                        {"type": "PricePanel", "PriceText": ref("Canvas/HUD/PricePanel/Price", "Text"),
                         "ItemName": ref("Canvas/HUD/PricePanel/Name", "Text")}],
         "children": [{"id": "Name", "name": "Name",
                       "components": [rect((0.5, 1), (0, -8), (310, 50), (0.5, 1)), text("", 32)]},
                      {"id": "Price", "name": "Price",
                       "components": [rect((0.5, 0), (0, 8), (310, 50), (0.5, 0)), text("", 36, (0.5, 1, 0.5, 1))]}]},
        use_button(),
    ] + cart_hud("Env/Cart") + ability_hud() + list(extra)
    return {"id": "HUD", "name": "HUD", "components": [stretch()], "children": children}


# Panels that end a run hide the level and each other completely.
SOLID_PANEL = (0.03, 0.03, 0.05, 1.0)
# The action a player most likely wants stands out from the others.
PRIMARY = (0.18, 0.55, 0.32, 0.95)


def panels():
    # First in the list is drawn first: the hint stays under every panel.
    return [
        # Under the zone's texts at the top, clear of every control.
        {"id": "HintPanel", "name": "HintPanel", "active": False,
         "components": [rect((0.5, 1), (0, -265), (1000, 84), (0.5, 1)), image([0, 0, 0, 0.6], False)],
         "children": [{"id": "HintText", "name": "HintText", "components": [stretch(), text("", 38)]}]},
        ads_scene.with_native_banner(panel("PausePanel", "Paused", [
            button("ResumeBtn", "Resume", (0, 60), (420, 110), "ResumeBtn", color=PRIMARY),
            button("HomeBtn", "Home", (0, -80), (420, 110), "HomeBtn"),
            button("ReplayBtn", "Replay", (0, -220), (420, 110), "ReplayBtn")])),
        panel("WinPanel", "Level complete", color=SOLID_PANEL, children=[
            button("NextLevelBtn", "Next level", (0, 0), (420, 110), "NextLevel", color=PRIMARY),
            button("HomeBtn", "Home", (0, -140), (420, 110), "HomeBtn")]),
        panel("RevivePanel", "You died", color=SOLID_PANEL, children=[
            button("WatchAdBtn", "Watch an ad to revive", (0, 0), (640, 110), "WatchAdToRevive", color=PRIMARY),
            button("GiveUpBtn", "Give up", (0, -140), (420, 110), "GiveUpBtn")]),
        panel("LosePanel", "Level failed", color=SOLID_PANEL, children=[
            button("ReplayBtn", "Replay", (0, 0), (420, 110), "ReplayBtn", color=PRIMARY),
            button("HomeBtn", "Home", (0, -140), (420, 110), "HomeBtn")]),
        {"id": "AbilityPurchasePanel", "name": "AbilityPurchasePanel", "active": False,
         "components": [stretch(), image([0, 0, 0, 0.75])],
         "children": [{"id": "Title", "name": "Title",
                       "components": [rect((0.5, 0.7), (0, 0), (1200, 120)), text("Out of uses", 64)]},
                      button("WatchAdBtn", "Watch an ad for one more", (0, 0), (680, 110), "WatchAdForAbility"),
                      {"id": "CloseBtn", "name": "CloseBtn",
                       "components": [rect((0.5, 0.5), (0, -140), (420, 110)), image([0.15, 0.15, 0.2, 0.9]),
                                      {"type": "Button", "onClick": [
                                          call("Canvas/AbilityPurchasePanel", None, "SetActive", False)]}],
                       "children": [{"id": "Label", "name": "Label", "components": [stretch(), text("Close", 40)]}]}]},
        {"id": "LoadingPanel", "name": "LoadingPanel", "active": False,
         "components": [stretch(), image([0.02, 0.02, 0.03, 1])],
         "children": [loading_label(64)]},
    ]


def ui_manager():
    c = "Canvas/"
    return {"id": "UI", "name": "UI", "components": [{
        "type": "UI_Manager",
        "WinPanel": ref(c + "WinPanel"), "LosePanel": ref(c + "LosePanel"),
        "LoadingPanel": ref(c + "LoadingPanel"), "PausePanel": ref(c + "PausePanel"),
        "RevivePanel": ref(c + "RevivePanel"), "GrabControls": ref(c + "HUD/GrabControls"),
        "PlayerControls": ref(c + "HUD/Controls"), "HintPanel": ref(c + "HintPanel"),
        "HintText": ref(c + "HintPanel/HintText", "Text"), "AbilityBtn": ref(c + "HUD/AbilityBtn"),
        "AbilityBtnIcon": ref(c + "HUD/AbilityBtn/Icon", "Image"),
        "AbilityPurchasePanel": ref(c + "AbilityPurchasePanel"), "HudCanvas": ref(c + "HUD"),
        "CrossHair": ref(c + "HUD/CrossHair", "Image"),
        "CrossHairAnim": ref(c + "HUD/CrossHair", "TweenAnimation"),
        "TargetAmount": ref(c + "HUD/Target", "Text"), "CurrentAmount": ref(c + "HUD/Banked", "Text"),
        "InteractBtn": ref(c + "HUD/InteractBtn"), "GrabBtn": ref(c + "HUD/GrabBtn"),
        "_PricePanel": ref(c + "HUD/PricePanel", "PricePanel")}]}


def scene(env=None, monsters=None, extra_objects=(), extra_hud=(),
          quotas=(600, 900, 1300, 1800, 2400, 3000), dress=level_props.dress_level):
    """A level scene: the environment and the monsters (this level's by default), the player,
    the managers and the canvas, plus `extra_objects` at the root and `extra_hud` on the HUD;
    `dress` adds the props to the finished scene."""
    if monsters is None:
        monsters = level_monster.monster("Monster", (2, 0, 6), MONSTER_ROUTE, rotation=180)
    objects = [
        {"id": "RenderSettings", "name": "RenderSettings", "components": [look.RENDER_SETTINGS]},
        {"id": "Moon", "name": "Moon", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "intensity": 0.15,
                         "color": [0.6, 0.7, 1.0]}]},
        env if env is not None else environment(),
        *monsters,
        player(),
        {"id": "DeathCam", "name": "DeathCam", "active": False,
         "components": [{"type": "Camera", "fieldOfView": 65, "backgroundColor": [0.05, 0, 0]}]},
        {"id": "StartPos", "name": "StartPos", "position": [-12, 0.05, -14.5], "rotation": [0, 90, 0]},
        {"id": "BreakFx", "name": "BreakFx",
         "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.5,
                         "startLifetime": 0.8, "startSpeed": 3, "startSize": 0.08, "burstCount": 40,
                         "startColor": [0.9, 0.8, 0.6, 1], "gravityModifier": 1}]},
        {"id": "GameManager", "name": "GameManager", "components": [{
            "type": "GameManager", "Env": ref("Env"), "_Player": ref("Player"),
            "_PlayerController": ref("Player"), "PlayerCam": ref("Player/CameraRoot/Camera"),
            "DeathCam": ref("DeathCam"), "PlayerInput": ref("Player"),
            "LevelQuotas": list(quotas),
            "BreakParticle": ref("BreakFx"), "StartPos": ref("StartPos"),
            "PlayerAbilities": player_abilities()}]},
        ui_manager(),
        {"id": "Canvas", "name": "Canvas", "components": [{"type": "Canvas", "expand": True}],
         "children": [hud(extra_hud)] + panels()},
        ads_scene.level_ads(),
    ] + list(extra_objects)
    return dress({"objects": objects})


if __name__ == "__main__":
    write("prefabs/valuable_box.json", prefab_valuable("box"))
    write("prefabs/valuable_sphere.json", prefab_valuable("sphere"))
    level_monster.write_animations(write)
    write("scenes/GamePlay.json", scene())
