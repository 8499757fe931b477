"""Props and effects that dress a level scene: footsteps, the view model's sway, the body push,
flickering lamps, the storeroom behind its sliding door, dissolving valuables, ambient sounds,
the self-hiding hint panel and the loading spinner.

Every piece is a function over a scene document (as the level writers build it) that finds the
objects it dresses by their id paths, so any level that shares the level pieces can use them:

    doc = scene()
    level_props.dress_level(doc)
"""
from scenekit import box, call, rect, ref
import level_look as look

WALL = look.WALL_COLOR
WALL_LAYER = "Obstacle"  # solid for the mover and the rays, never ground to stand on
H = 3.0  # wall height

# What a designer gets on adding a flickering light, left as it is.
FLICKER_DEFAULTS = {"maximumDim": 0.2, "maximumBoost": 0.2, "speed": 0.1, "strength": 250}
STEP_CLIPS = [f"sounds/footstep_{i}.wav" for i in range(1, 5)]
SPINNER_FRAMES = [f"sprites/spinner_{i}.png" for i in range(8)]


# ---------------------------------------------------------------- finding objects by id path


def find(doc, path):
    """The object with this id path ("Canvas/HintPanel"); a missing one stops the writer."""
    objects = doc["objects"]
    found = None
    for part in path.split("/"):
        found = next((o for o in objects if o.get("id", o.get("name")) == part), None)
        if found is None:
            raise KeyError(f"level_props: the scene has no object '{path}'")
        objects = found.setdefault("children", [])
    return found


def add_components(obj, *components):
    if "prefab" in obj:
        obj.setdefault("addComponents", []).extend(components)
    else:
        obj.setdefault("components", []).extend(components)


def add_children(obj, *children):
    obj.setdefault("children", []).extend(children)


# ---------------------------------------------------------------- on the player


def footsteps(doc, player="Player"):
    """Steps at the walking and running intervals, from a source at the player's feet."""
    p = find(doc, player)
    add_children(p, {"id": "Steps", "name": "Steps",
                     "components": [{"type": "AudioSource", "volume": 0.55}]})
    add_components(p, {"type": "FootSteps", "footstepAudioSource": ref(player + "/Steps", "AudioSource"),
                       "footstepSounds": STEP_CLIPS})


def push_physics(doc, player="Player"):
    """Walking into a loose body shoves it along."""
    add_components(find(doc, player), {"type": "PushPhysics"})


def view_model(doc, camera="Player/CameraRoot/Camera"):
    """The hand sways against quick turns, with whatever it holds; a torch body sits in it.
    A level without a hand gets one of its own."""
    try:
        hand = find(doc, camera + "/Hand")
    except KeyError:
        hand = {"id": "Hand", "name": "Hand"}
        add_children(find(doc, camera), hand)
    add_components(hand, {"type": "ItemSway", "smooth": 8, "multiplier": 2})
    add_children(hand, {"id": "TorchBody", "name": "TorchBody", "position": [0.3, -0.28, 0.5],
                        "rotation": [80, 0, 0], "scale": [0.03, 0.07, 0.03],
                        "components": [look.mesh("Cylinder", (0.16, 0.16, 0.18), gloss=0.8)]})


# ---------------------------------------------------------------- lights and sound


def flicker(doc, light_path, **values):
    """A LightFlicker beside the light at `light_path`, with the authoring defaults unless told."""
    add_components(find(doc, light_path), dict({"type": "LightFlicker"}, **dict(FLICKER_DEFAULTS, **values)))


def ambience(doc, parent="Env", position=(0, 2, -6), clips=None, every=11, spatial=False, name="Ambience"):
    """A speaker that plays one of its clips every `every` seconds."""
    clips = clips or ["sounds/ambient_creak.wav", "sounds/ambient_wind.wav", "sounds/ambient_knock.wav",
                      "sounds/pipe.wav"]
    source = {"type": "AudioSource", "volume": 0.45}
    if spatial:
        source.update({"spatialBlend": 1, "minDistance": 2, "maxDistance": 25})
    speaker = {"id": name, "name": name, "position": list(position),
               "components": [source,
                              {"type": "PlayRandomSound", "randomSound": ref(f"{parent}/{name}", "AudioSource"),
                               "audioSources": clips, "clipDelay": every}]}
    add_children(find(doc, parent), speaker)


# ---------------------------------------------------------------- valuables that shimmer into view


def spawn_effect(doc, obj_path, glow=(0.6, 0.9, 1.0)):
    """The object dissolves into view every few seconds with a puff of sparks. A valuable is
    drawn by its parts, so each part fades with sparks of its own."""
    obj = find(doc, obj_path)
    drawn = [c for c in obj.get("children", [])
             if any(comp.get("type") == "MeshRenderer" for comp in c.get("components", []))]
    for part in drawn if drawn else [obj]:
        for comp in part["components"]:
            if comp.get("type") == "MeshRenderer":
                comp["material"].setdefault("floats", []).append({"name": "_cutoff", "value": 0})
        add_components(part, {"type": "SpawnEffect", "spawnEffectTime": 2, "pause": 6,
                              "fadeIn": {"keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": -1.6},
                                                  {"time": 1, "value": 0, "inTangent": -0.4, "outTangent": 0}]}})
        add_children(part, {"id": "Sparks", "name": "Sparks",
                            "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False,
                                            "startLifetime": 1.0, "startSpeed": 0.6, "startSize": 0.04,
                                            "burstCount": 12, "gravityModifier": -0.05,
                                            "startColor": list(glow) + [1]}]})


# ---------------------------------------------------------------- the storeroom


BRASS = (0.85, 0.62, 0.25)


def lantern(name, pos):
    """A valuable of the storeroom: a brass lantern, its collider on the unscaled root."""
    return {"prefab": "prefabs/valuable_box.json", "id": name, "name": "Brass Lantern",
            "position": list(pos),
            "components": {"BoxCollider": {"size": [0.2, 0.32, 0.2]},
                           "ValueableObject": {"ItemName": "Brass Lantern", "ItemValue": 220}},
            "children": [look.part("Base", "Cylinder", (0, -0.14, 0), (0.2, 0.02, 0.2), BRASS, gloss=0.8),
                         look.part("Glass", "Cylinder", (0, -0.02, 0), (0.15, 0.1, 0.15), (1, 0.9, 0.6),
                                   emission=(0.5, 0.35, 0.1)),
                         look.part("Cap", "Sphere", (0, 0.1, 0), (0.2, 0.12, 0.2), BRASS, gloss=0.8),
                         look.part("Ring", "Cylinder", (0, 0.15, 0), (0.06, 0.02, 0.06), BRASS)]}



def storeroom(doc, parent="Env", origin=(12.5, 0, -16), depth=4.0, loot=True):
    """A store in a corner of the hall behind a sliding door (its opening at `origin`, facing
    +Z). The door slides open as the player comes near, slides shut behind them once they are
    at the back (by the shelf with the lantern), and opens again when they come back to it. Inside: a loose crate, a crate
    bolted down, a shelf, a valuable (unless `loot` is false) and a failing lamp."""
    ox, _, oz = origin
    room = f"{parent}/Storeroom"
    # The door object stays unscaled so that its collider keeps its size; the panel is scaled.
    door = {"id": "SlidingDoor", "name": "SlidingDoor", "layer": WALL_LAYER, "position": [ox, 1.1, oz + 0.25],
            "components": [{"type": "BoxCollider", "size": [1.4, 2.2, 0.1]},
                           {"type": "SlidingDoor", "OpenPos": [1.5, 0, 0]}],
            "children": [{"id": "Panel", "name": "Panel", "scale": [1.4, 2.2, 0.1],
                          "components": [{"type": "MeshRenderer", "mesh": "Box",
                                          "material": {"color": [0.32, 0.36, 0.4],
                                                       "floats": [{"name": "_Glossiness", "value": 0.7}]}}]}]}

    def volume(name, centre, size, actions, active=True):
        return {"id": name, "name": name, "active": active, "layer": "Ignore Raycast",
                "position": list(centre),
                "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)},
                               {"type": "TriggerEvent", "TagName": "Player", "OnTriggerEvent": actions}]}

    def wall(name, centre, size):
        return box(name, centre, size, WALL, layer=WALL_LAYER, look=look.WALL_LOOK)

    slide = f"{room}/SlidingDoor"
    west, east, south = ox - 2.5, ox + 2.5, oz - depth
    children = [
        wall("StoreWallWest", (west - 0.15, H / 2, oz - depth / 2), (0.3, H, depth + 0.3)),
        wall("StoreWallNorthA", ((west + ox - 0.7) / 2, H / 2, oz), (ox - 0.7 - west, H, 0.3)),
        wall("StoreWallNorthB", ((ox + 0.7 + east) / 2, H / 2, oz), (east - ox - 0.7, H, 0.3)),
        wall("StoreLintel", (ox, 2.6, oz), (1.4, 0.8, 0.3)),
        door,
        volume("DoorSensor", (ox, 1, oz + 1.6), (3, 2, 2.6), [call(slide, "SlidingDoor", "OpenDoor")]),
        volume("DoorShut", (ox, 1, south + 0.9), (4.6, 2, 1.4),
               [call(slide, "SlidingDoor", "CloseDoor"), call(f"{room}/DoorReopen", None, "SetActive", True)]),
        volume("DoorReopen", (ox, 1, oz - 1.0), (4.6, 2, 1.2), [call(slide, "SlidingDoor", "OpenDoor")],
               active=False),
        {"id": "LooseCrate", "name": "LooseCrate", "position": [ox + 1.2, 0.3, oz - 1.8], "scale": [0.6, 0.6, 0.6],
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 4, "drag": 1, "angularDrag": 1},
                        look.mesh("Box", (0.55, 0.4, 0.22), **look.WOOD_LOOK)]},
        {"id": "BoltedCrate", "name": "BoltedCrate", "position": [ox - 1.4, 0.35, oz - 1.8], "scale": [0.7, 0.7, 0.7],
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 40, "isKinematic": True},
                        {"type": "MeshRenderer", "mesh": "Box", "material": {"color": [0.3, 0.32, 0.3]}}]},
        box("Shelf", (ox + 1.9, 0.9, south + 0.35), (1.0, 1.8, 0.45), (0.4, 0.3, 0.2), layer=WALL_LAYER,
            look=look.WOOD_LOOK),
        {"id": "StoreLamp", "name": "StoreLamp", "position": [ox, 2.7, oz - depth / 2],
         "components": [{"type": "Light", "lightType": "Point", "intensity": 0.9, "range": 6,
                         "color": [0.8, 0.95, 1.0]}]},
    ]
    if loot:
        children.append(lantern("StoreValuable", (ox + 1.9, 1.96, south + 0.35)))
    add_children(find(doc, parent), {"id": "Storeroom", "name": "Storeroom", "children": children})
    flicker(doc, f"{room}/StoreLamp", maximumDim=0.7, maximumBoost=0.1, speed=0.06)
    if loot:
        spawn_effect(doc, f"{room}/StoreValuable", glow=(1.0, 0.8, 0.4))
    ambience(doc, parent=room, position=(ox, 2, oz - depth / 2), clips=["sounds/ambient_drip.wav"], every=4,
             spatial=True, name="Drip")


# ---------------------------------------------------------------- UI


def hint_timeout(doc, panel="Canvas/HintPanel", seconds=4):
    """The hint panel hides itself a few seconds after each hint (each hint switches it off
    and on, which restarts the count)."""
    add_components(find(doc, panel), {"type": "DisableAfterTime", "Timer": seconds})


def loading_spinner(doc, panel="Canvas/LoadingPanel"):
    """A spinner turning under the loading text."""
    add_children(find(doc, panel), {
        "id": "Spinner", "name": "Spinner",
        "components": [rect((0.5, 0.5), (0, -130), (96, 96)),
                       {"type": "Image", "color": [1, 1, 1, 0.9], "raycastTarget": False,
                        "sprite": SPINNER_FRAMES[0]},
                       {"type": "SpriteAnimator", "targetImage": ref(panel + "/Spinner", "Image"),
                        "frames": SPINNER_FRAMES, "frameRate": 12}]})


# ---------------------------------------------------------------- everything, for the shared layout


def dress_player_and_ui(doc):
    """The pieces that any level with the shared player and canvas takes."""
    footsteps(doc)
    push_physics(doc)
    view_model(doc)
    hint_timeout(doc)
    loading_spinner(doc)


def dress_level(doc):
    """Everything, for levels built on the shared layout of rooms and hall."""
    dress_player_and_ui(doc)
    flicker(doc, "Env/Lamp0")
    flicker(doc, "Env/Lamp2")
    storeroom(doc)
    spawn_effect(doc, "Env/Valuable7")
    ambience(doc)
    return doc
