"""The hover cart and its HUD pieces, shared by the level scenes.

`cart()` is the cart object itself, `cart_target()` the point on the player that a pushed
cart follows, and `cart_hud()` the load readout and the drop button for the HUD.
"""
from scenekit import box, call, image, rect, ref, round_control, stretch, text

CART_COLOR = (0.22, 0.34, 0.42)
HUD = "Canvas/HUD/"

# Freeze flags of a Rigidbody: no tipping about X or Z; the hover keeps the heading.
FREEZE_ROTATION_X = 1 << 3
FREEZE_ROTATION_Z = 1 << 5

# Where CastPos rests above the floor: the spring holds it below hoverHeight by
# gravity / hoverForce.
HOVER_HEIGHT = 0.95
HOVER_FORCE = 25.0
REST_HEIGHT = HOVER_HEIGHT - 9.81 / HOVER_FORCE


def cart_target():
    """A child of the player: the pushed cart stays one unit ahead of it."""
    return {"id": "CartTarget", "name": "CartTarget", "position": [0, 0.3, 1.2]}


def _tray():
    # The floor plate and four low walls, on the cart's own layer, moving with its body.
    w, d, h, t = 1.1, 1.3, 0.45, 0.06
    y = 0.05 + h / 2
    parts = [box("Floor", (0, 0, 0), (w, 0.1, d), CART_COLOR, layer="Cart"),
             box("WallLeft", (-(w - t) / 2, y, 0), (t, h, d), CART_COLOR, layer="Cart"),
             box("WallRight", ((w - t) / 2, y, 0), (t, h, d), CART_COLOR, layer="Cart"),
             box("WallFront", (0, y, (d - t) / 2), (w, h, t), CART_COLOR, layer="Cart"),
             box("WallBack", (0, y, -(d - t) / 2), (w, h, t), CART_COLOR, layer="Cart")]
    glow = {"color": [0.2, 0.8, 1.0], "emissionColor": [0.1, 0.6, 0.9]}
    for i, z in enumerate((-0.4, 0.4)):
        parts.append({"id": f"Pad{i}", "name": f"Pad{i}", "position": [0, -0.1, z],
                      "scale": [0.8, 0.06, 0.3],
                      "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                      "material": glow}]})
    parts.append(box("Handle", (0, 0.75, -0.63), (0.9, 0.05, 0.05), (0.7, 0.7, 0.7),
                     layer="Cart", collider=False))
    for i, x in enumerate((-0.43, 0.43)):
        parts.append(box(f"HandlePost{i}", (x, 0.62, -0.63), (0.04, 0.26, 0.04), (0.7, 0.7, 0.7),
                         layer="Cart", collider=False))
    return parts


def cart(cart_id, position, yaw=0, parent="Env", player="Player"):
    """The cart at a floor position (x, z) or (x, y, z); the body starts at its hover rest."""
    x, z = (position[0], position[-1])
    path = f"{parent}/{cart_id}" if parent else cart_id
    return {"id": cart_id, "name": cart_id, "layer": "Cart",
            "position": [x, REST_HEIGHT + 0.05, z], "rotation": [0, yaw, 0],
            "components": [
                {"type": "Rigidbody", "mass": 15, "drag": 2, "angularDrag": 4,
                 "constraints": FREEZE_ROTATION_X | FREEZE_ROTATION_Z},
                {"type": "TrollyCart", "ZoneScale": [0.62, 0.35, 0.62], "Offset": [0, 0.4, 0],
                 "ValueableLayer": ["Valuable"], "ValueText": ref(HUD + "CartPanel/Value", "Text"),
                 "CartTarget": ref(f"{player}/CartTarget"), "lerpSpeed": 5},
                {"type": "TrollyHover", "hoverHeight": HOVER_HEIGHT, "bobbingAmount": 0.08,
                 "bobbingSpeed": 2, "GroundLayer": ["Default", "Ground"],
                 "CastPos": ref(f"{path}/CastPos"), "rb": ref(path, "Rigidbody"),
                 "hoverForce": HOVER_FORCE, "hoverDamp": 7}],
            "children": _tray() + [{"id": "CastPos", "name": "CastPos", "position": [0, -0.05, 0]}]}


def cart_hud(cart_path="Env/Cart"):
    """The cart's load readout and the drop button, for the HUD's children."""
    return [
        {"id": "CartPanel", "name": "CartPanel",
         "components": [rect((0, 1), (40, -290), (300, 70), (0, 1)), image([0, 0, 0, 0.45], False)],
         "children": [
             {"id": "Label", "name": "Label",
              "components": [rect((0, 0.5), (16, 0), (120, 60), (0, 0.5)),
                             text("CART", 30, (0.6, 0.85, 1, 1), align=3)]},
             {"id": "Value", "name": "Value",
              "components": [rect((1, 0.5), (-16, 0), (170, 60), (1, 0.5)),
                             text("0 $", 36, (0.6, 1, 0.6, 1), align=5)]}]},
        # Up in the thumb's reach, above the throw button.
        round_control("DropCartBtn", "DROP", (-680, 660), 140, (0.25, 0.6, 0.95, 0.6),
                      {"type": "Button", "onClick": [call(cart_path, "TrollyCart", "DropCart")]},
                      label_size=28),
    ]
