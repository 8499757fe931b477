"""Building blocks shared by the scene writers: references, event calls, UI rects, panels, boxes.

Every scene writer imports these so that one object shape is spelled one way.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def call(target, component, method, arg=None):
    c = {"target": target, "method": method}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def rect(anchor, pos=(0, 0), size=(100, 100), pivot=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot else anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "pivot": [0.5, 0.5], "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def text(value, size=36, color=(1, 1, 1, 1), align=4, raycast=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color),
            "alignment": align, "raycastTarget": raycast}


def button(name, label, pos, size, handler, anchor=(0.5, 0.5), color=(0.15, 0.15, 0.2, 0.9),
           calls=None, font=40):
    """A labelled button; `handler` is a UI_Manager method unless `calls` lists the calls."""
    on_click = calls if calls is not None else [call("UI", "UI_Manager", handler)]
    return {"id": name, "name": name,
            "components": [rect(anchor, pos, size), image(list(color)),
                           {"type": "Button", "onClick": on_click}],
            "children": [{"id": "Label", "name": "Label",
                          "components": [stretch(), text(label, font)]}]}


def loading_label(font):
    """The animated "Loading " label of a loading panel at Canvas/LoadingPanel."""
    return {"id": "LoadingText", "name": "LoadingText",
            "components": [rect((0.5, 0.5), (0, 0), (700, 140)), text("Loading ", font),
                           {"type": "LoadingTxtAnimator",
                            "Txt": ref("Canvas/LoadingPanel/LoadingText", "Text")}]}


def panel(name, title, children, active=False, color=(0.03, 0.03, 0.05, 0.95)):
    # Nearly opaque: a panel hides whatever panel or control lies under it.
    return {"id": name, "name": name, "active": active,
            "components": [stretch(), image(list(color))],
            "children": [{"id": "Title", "name": "Title",
                          "components": [rect((0.5, 0.75), (0, 0), (1200, 140)), text(title, 72)]}]
            + children}


ROUND = "sprites/button_round.png"


def round_control(name, label, pos, diameter, color, control, active=True, label_size=30):
    """A round touch control centred `pos` units in from the bottom-right corner."""
    o = {"id": name, "name": name,
         "components": [rect((1, 0), pos, (diameter, diameter), (0.5, 0.5)),
                        {"type": "Image", "color": list(color), "raycastTarget": True, "sprite": ROUND},
                        control],
         "children": [{"id": "Label", "name": "Label", "components": [stretch(), text(label, label_size)]}]}
    if not active:
        o["active"] = False
    return o


def box(name, pos, size, color, layer="Ground", collider=True, rotation=None, look=None):
    """A box; `look` is a surface pattern: {"pattern": "Tiles", "scale": 1.0, "strength": 0.5}."""
    material = {"color": list(color)}
    if look:
        material["pattern"] = look["pattern"]
        material["patternScale"] = look.get("scale", 1.0)
        if look.get("strength") is not None:
            material["patternStrength"] = look["strength"]
    comps = [{"type": "MeshRenderer", "mesh": "Box", "material": material}]
    if collider:
        comps.insert(0, {"type": "BoxCollider"})
    o = {"id": name, "name": name, "layer": layer, "position": list(pos), "scale": list(size),
         "components": comps}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def write(path, doc, root=ROOT):
    """Writes doc as a scene file at path below root (the assets folder unless given)."""
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
