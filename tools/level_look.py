"""How the level looks: surfaces, ceilings, lamps, the truck, the pipe's shaft and the valuables'
shapes. Nothing here changes what the level does: every piece is a renderer without a collider.
The ceiling too: nobody jumps that high, and scripted falls start above it.
"""


def mesh(mesh_name, color, emission=None, pattern=None, scale=None, strength=None, gloss=None):
    material = {"color": list(color)}
    if emission:
        material["emissionColor"] = list(emission)
    if pattern:
        material["pattern"] = pattern
        material["patternScale"] = scale if scale else 1.0
        if strength is not None:
            material["patternStrength"] = strength
    if gloss is not None:
        material["floats"] = [{"name": "_Glossiness", "value": gloss}]
    return {"type": "MeshRenderer", "mesh": mesh_name, "material": material}


def part(name, mesh_name, pos, size, color, rotation=None, **material):
    o = {"id": name, "name": name, "position": list(pos), "scale": list(size),
         "components": [mesh(mesh_name, color, **material)]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


# Surfaces of the building, in world space so every wall keeps one scale.
FLOOR_LOOK = {"pattern": "Tiles", "scale": 1.0, "strength": 0.55}
WALL_LOOK = {"pattern": "Panels", "scale": 1.5, "strength": 0.45}
CEILING_LOOK = {"pattern": "Panels", "scale": 2.0, "strength": 0.35}
WOOD_LOOK = {"pattern": "Planks", "scale": 0.25, "strength": 0.6}

FLOOR_COLOR = (0.46, 0.44, 0.4)
WALL_COLOR = (0.56, 0.55, 0.5)
CEILING_COLOR = (0.42, 0.42, 0.4)
LAMP_LIGHT = (1.0, 0.86, 0.68)

# Hemisphere ambient: cool from above, warm bounce from the floor; lamps carry the rest.
RENDER_SETTINGS = {"type": "RenderSettings", "ambientMode": "Hemisphere",
                   "ambientLight": [0.34, 0.35, 0.4], "ambientGroundColor": [0.22, 0.2, 0.17],
                   "fog": True, "fogMode": "Linear", "fogColor": [0.05, 0.05, 0.06],
                   "fogStartDistance": 14, "fogEndDistance": 45}


def ceiling(height):
    return {"id": "Ceiling", "name": "Ceiling", "position": [0, height + 0.1, -6],
            "scale": [31, 0.2, 29], "components": [mesh("Box", CEILING_COLOR, **CEILING_LOOK)]}


def lamps(height):
    """Ceiling lamps: a fixture, a glowing bulb and the light it gives."""
    spots = [(-10, 1), (0, 1), (10, 1), (-7, -11), (0, -10), (10, -13), (-10, 5), (10, 5)]
    out = []
    for i, (x, z) in enumerate(spots):
        out.append({"id": f"Lamp{i}", "name": f"Lamp{i}", "position": [x, height - 0.25, z],
                    "components": [{"type": "Light", "lightType": "Point", "intensity": 1.5,
                                    "range": 11, "color": list(LAMP_LIGHT)}],
                    "children": [
                        part("Fixture", "Cylinder", (0, 0.17, 0), (0.5, 0.06, 0.5), (0.2, 0.2, 0.22)),
                        part("Bulb", "Sphere", (0, 0.04, 0), (0.24, 0.18, 0.24), (1, 0.95, 0.85),
                             emission=(1.0, 0.85, 0.6))]})
    return out


def truck(pos):
    """The crew's truck: a cab, a box body open at the back, wheels and lights."""
    x, y, z = pos
    body = (0.22, 0.34, 0.3)
    dark = (0.08, 0.08, 0.09)
    return {"id": "TruckLook", "name": "TruckLook", "position": [x, 0, z], "children": [
        part("Cab", "Box", (2.2, 1.15, 0), (1.6, 1.5, 2.3), body),
        part("Windscreen", "Box", (3.02, 1.45, 0), (0.04, 0.6, 1.9), (0.15, 0.2, 0.25),
             emission=(0.03, 0.05, 0.07), gloss=0.9),
        part("Bonnet", "Box", (3.25, 0.75, 0), (0.5, 0.7, 2.2), body),
        part("CargoFloor", "Box", (-0.8, 0.45, 0), (4.4, 0.1, 2.4), (0.3, 0.25, 0.2), **WOOD_LOOK),
        part("CargoRoof", "Box", (-0.8, 2.35, 0), (4.4, 0.08, 2.4), body),
        part("CargoSideA", "Box", (-0.8, 1.4, 1.17), (4.4, 1.9, 0.06), body),
        part("CargoSideB", "Box", (-0.8, 1.4, -1.17), (4.4, 1.9, 0.06), body),
        part("CargoFront", "Box", (1.37, 1.4, 0), (0.06, 1.9, 2.4), body),
        part("Stripe", "Box", (-0.8, 1.0, 1.205), (4.4, 0.12, 0.01), (0.9, 0.7, 0.15)),
        part("Headlight", "Box", (3.51, 0.85, 0.75), (0.02, 0.18, 0.3), (1, 1, 0.9),
             emission=(1, 0.95, 0.7)),
        part("Headlight2", "Box", (3.51, 0.85, -0.75), (0.02, 0.18, 0.3), (1, 1, 0.9),
             emission=(1, 0.95, 0.7)),
        part("Taillight", "Box", (-3.01, 0.7, 1.05), (0.02, 0.2, 0.2), (0.8, 0.05, 0.05),
             emission=(0.7, 0.02, 0.02)),
        part("Taillight2", "Box", (-3.01, 0.7, -1.05), (0.02, 0.2, 0.2), (0.8, 0.05, 0.05),
             emission=(0.7, 0.02, 0.02)),
    ] + [part(f"Wheel{i}", "Cylinder", (wx, 0.38, wz), (0.76, 0.14, 0.76), dark, rotation=(90, 0, 0))
         for i, (wx, wz) in enumerate([(2.3, 1.2), (2.3, -1.2), (-2.0, 1.2), (-2.0, -1.2)])]}


def pipe_shaft(height):
    """The shaft the extraction pipe comes down from: a collar in the ceiling and a rim."""
    return [part("ShaftCollar", "Cylinder", (0, height - 0.05, 0), (1.8, 0.12, 1.8), (0.25, 0.25, 0.27)),
            part("ShaftRim", "Cylinder", (0, height - 0.2, 0), (1.5, 0.04, 1.5), (0.9, 0.7, 0.15),
                 emission=(0.35, 0.25, 0.02)),
            part("PadRing", "Cylinder", (0, 0.02, 0), (3.2, 0.01, 3.2), (0.15, 0.6, 0.3),
                 emission=(0.05, 0.3, 0.12))]


# What each valuable is made of: parts in its own space (metres, its root unscaled), so that
# the marker above it keeps its shape. "size" is the collider's box, or the sphere's diameter.
GOLD = (0.95, 0.75, 0.25)
VALUABLE_LOOKS = {
    "Old Radio": [
        ("Case", "Box", (0, 0, 0), (0.5, 0.35, 0.3), (0.45, 0.3, 0.18), WOOD_LOOK),
        ("Grille", "Box", (-0.09, 0, 0.152), (0.24, 0.25, 0.01), (0.15, 0.12, 0.1), {}),
        ("Dial", "Cylinder", (0.14, 0.04, 0.155), (0.12, 0.01, 0.12), (0.9, 0.85, 0.6),
         {"emission": (0.3, 0.25, 0.1)}, (90, 0, 0)),
        ("Knob", "Cylinder", (0.14, -0.09, 0.16), (0.06, 0.02, 0.06), (0.1, 0.1, 0.1), {}, (90, 0, 0)),
        ("Handle", "Box", (0, 0.2, 0), (0.3, 0.04, 0.04), (0.1, 0.1, 0.1), {}),
    ],
    "Golden Vase": [
        ("Belly", "Sphere", (0, -0.05, 0), (0.45, 0.4, 0.45), GOLD, {"gloss": 0.8}),
        ("Neck", "Cylinder", (0, 0.17, 0), (0.18, 0.08, 0.18), GOLD, {"gloss": 0.8}),
        ("Lip", "Cylinder", (0, 0.24, 0), (0.26, 0.02, 0.26), GOLD, {"gloss": 0.8}),
        ("Band", "Cylinder", (0, -0.05, 0), (0.46, 0.03, 0.46), (0.6, 0.1, 0.1), {}),
    ],
    "Old Clock": [
        ("Case", "Box", (0, 0, 0), (0.4, 0.6, 0.3), (0.4, 0.25, 0.14), WOOD_LOOK),
        ("Face", "Cylinder", (0, 0.13, 0.152), (0.28, 0.01, 0.28), (0.95, 0.93, 0.85), {}, (90, 0, 0)),
        ("HandHour", "Box", (0.03, 0.15, 0.165), (0.07, 0.015, 0.005), (0.05, 0.05, 0.05), {}),
        ("HandMinute", "Box", (0, 0.18, 0.166), (0.012, 0.1, 0.005), (0.05, 0.05, 0.05), {}),
        ("Window", "Box", (0, -0.15, 0.152), (0.2, 0.2, 0.01), (0.1, 0.08, 0.06), {}),
        ("Pendulum", "Sphere", (0, -0.2, 0.16), (0.08, 0.08, 0.01), GOLD, {}),
    ],
    "Silver Candlestick": [
        ("Base", "Cylinder", (0, -0.33, 0), (0.15, 0.02, 0.15), (0.8, 0.8, 0.85), {"gloss": 0.9}),
        ("Stem", "Cylinder", (0, -0.08, 0), (0.05, 0.25, 0.05), (0.8, 0.8, 0.85), {"gloss": 0.9}),
        ("Cup", "Cylinder", (0, 0.18, 0), (0.1, 0.02, 0.1), (0.8, 0.8, 0.85), {"gloss": 0.9}),
        ("Candle", "Cylinder", (0, 0.27, 0), (0.05, 0.07, 0.05), (0.95, 0.92, 0.8), {}),
        ("Flame", "Sphere", (0, 0.36, 0), (0.03, 0.05, 0.03), (1, 0.8, 0.3), {"emission": (1, 0.6, 0.1)}),
    ],
    "Painting": [
        ("Frame", "Box", (0, 0, 0.005), (1.0, 0.8, 0.05), GOLD, {"gloss": 0.6}),
        ("Backing", "Box", (0, 0, -0.027), (0.96, 0.76, 0.02), (0.35, 0.26, 0.16), {}),
        ("Sky", "Box", (0, 0.12, 0.031), (0.86, 0.42, 0.01), (0.35, 0.55, 0.8), {}),
        ("Hills", "Box", (0, -0.2, 0.031), (0.86, 0.24, 0.01), (0.25, 0.45, 0.2), {}),
        ("Sun", "Cylinder", (0.22, 0.2, 0.037), (0.14, 0.005, 0.14), (1, 0.85, 0.3),
         {"emission": (0.3, 0.25, 0.05)}, (90, 0, 0)),
    ],
    "Ruby Statue": [
        ("Plinth", "Box", (0, -0.38, 0), (0.3, 0.14, 0.3), (0.5, 0.5, 0.52), {}),
        ("Body", "Capsule", (0, -0.05, 0), (0.2, 0.26, 0.16), (0.75, 0.05, 0.15),
         {"gloss": 0.8, "emission": (0.12, 0, 0.02)}),
        ("Head", "Sphere", (0, 0.3, 0), (0.14, 0.15, 0.14), (0.75, 0.05, 0.15), {"gloss": 0.8}),
        ("ArmL", "Capsule", (-0.12, 0.02, 0), (0.05, 0.12, 0.05), (0.75, 0.05, 0.15), {}, (0, 0, 20)),
        ("ArmR", "Capsule", (0.12, 0.02, 0), (0.05, 0.12, 0.05), (0.75, 0.05, 0.15), {}, (0, 0, -20)),
    ],
    "Globe": [
        ("Ball", "Sphere", (0, 0.05, 0), (0.46, 0.46, 0.46), (0.2, 0.45, 0.8), {"gloss": 0.5}),
        ("LandA", "Sphere", (0.1, 0.12, 0.12), (0.24, 0.2, 0.24), (0.3, 0.6, 0.25), {}),
        ("LandB", "Sphere", (-0.13, -0.02, 0.06), (0.22, 0.26, 0.22), (0.35, 0.6, 0.25), {}),
        ("Axis", "Cylinder", (0, 0.05, 0), (0.02, 0.27, 0.02), GOLD, {}),
        ("Stand", "Cylinder", (0, -0.27, 0), (0.26, 0.03, 0.26), (0.3, 0.2, 0.12), {}),
    ],
    "Crystal Skull": [
        ("Cranium", "Sphere", (0, 0.05, -0.02), (0.34, 0.32, 0.38), (0.85, 0.92, 1.0),
         {"gloss": 1.0, "emission": (0.08, 0.1, 0.14)}),
        ("Jaw", "Box", (0, -0.12, 0.07), (0.2, 0.1, 0.18), (0.85, 0.92, 1.0), {"gloss": 1.0}),
        ("EyeL", "Sphere", (-0.07, 0.04, 0.15), (0.08, 0.07, 0.06), (0.05, 0.05, 0.1), {}),
        ("EyeR", "Sphere", (0.07, 0.04, 0.15), (0.08, 0.07, 0.06), (0.05, 0.05, 0.1), {}),
        ("Nose", "Box", (0, -0.03, 0.17), (0.03, 0.05, 0.02), (0.1, 0.1, 0.15), {}),
    ],
    "Jewelry Box": [
        ("Chest", "Box", (0, -0.03, 0), (0.4, 0.19, 0.3), (0.45, 0.15, 0.45), {}),
        ("Lid", "Box", (0, 0.1, 0), (0.42, 0.06, 0.32), (0.55, 0.2, 0.55), {}),
        ("Clasp", "Box", (0, 0.03, 0.155), (0.06, 0.07, 0.01), GOLD, {"gloss": 0.8}),
        ("Gem", "Sphere", (0, 0.14, 0), (0.07, 0.04, 0.07), (0.2, 0.9, 0.5), {"emission": (0.05, 0.3, 0.15)}),
    ],
    "Typewriter": [
        ("Body", "Box", (0, -0.06, 0), (0.5, 0.18, 0.4), (0.15, 0.15, 0.16), {"gloss": 0.6}),
        ("Keys", "Box", (0, 0.02, 0.1), (0.42, 0.04, 0.16), (0.85, 0.85, 0.8), {}, (-15, 0, 0)),
        ("Roller", "Cylinder", (0, 0.06, -0.12), (0.08, 0.24, 0.08), (0.08, 0.08, 0.08), {}, (0, 0, 90)),
        ("Paper", "Box", (0, 0.13, -0.14), (0.3, 0.16, 0.005), (0.96, 0.96, 0.92), {}, (-10, 0, 0)),
    ],
}


def valuable_parts(name):
    out = []
    for entry in VALUABLE_LOOKS[name]:
        pname, mesh_name, pos, size, color, extra = entry[:6]
        rotation = entry[6] if len(entry) > 6 else None
        material = dict(extra)
        if "pattern" in material:
            material = {"pattern": material["pattern"], "scale": material["scale"],
                        "strength": material.get("strength")}
        out.append(part(pname, mesh_name, pos, size, color, rotation=rotation, **material))
    return out
