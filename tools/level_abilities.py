"""The abilities' scene pieces, shared by the level scenes.

`ability_hud()` gives the two ability buttons, `use_button()` the hand's use button with its
return button, `hand()` the player's hand with the two item templates (kept off), and
`player_abilities()` the list GameManager refreshes.
"""
from scenekit import call, image, rect, ref, stretch, text

HUD = "Canvas/HUD/"
CAMERA = "Player/CameraRoot/Camera"
HAND = CAMERA + "/Hand"

# (button id = preference key, hand operation, icon, button colour)
ABILITIES = [
    ("HealthPack", "UseHealthPack", "sprites/icon_health.png", (0.8, 0.25, 0.25, 0.55)),
    ("Stun", "ThrowStunGranade", "sprites/icon_grenade.png", (0.3, 0.55, 0.3, 0.55)),
]


def _ability_button(name, operation, icon, color, x):
    path = HUD + "Abilities/" + name
    return {"id": name, "name": name,
            "components": [rect((1, 1), (x, 0), (130, 130), (1, 1)), image(list(color)),
                           {"type": "Button", "onClick": [call(path, "Ability", "UseAbility")]},
                           {"type": "Ability", "AbilityName": name, "VideoIcon": ref(path + "/VideoIcon"),
                            "AbilityCount": ref(path + "/Count", "Text"),
                            "OnUseAbility": [call(HAND, "AbilityController", operation)]}],
            "children": [
                {"id": "Icon", "name": "Icon",
                 "components": [rect((0.5, 0.5), (0, 6), (84, 84)),
                                {"type": "Image", "sprite": icon, "color": [1, 1, 1, 0.95],
                                 "raycastTarget": False}]},
                {"id": "Count", "name": "Count",
                 "components": [rect((1, 0), (-8, 4), (60, 44), (1, 0)), text("1", 36, align=5)]},
                {"id": "VideoIcon", "name": "VideoIcon", "active": False,
                 "components": [rect((1, 1), (8, 8), (56, 56), (1, 1)),
                                {"type": "Image", "sprite": "sprites/video_badge.png",
                                 "color": [1, 0.85, 0.2, 1], "raycastTarget": False}]}]}


def ability_hud():
    """The ability buttons, top right under the quota, for the HUD's children."""
    buttons = [_ability_button(name, op, icon, color, -150 * i)
               for i, (name, op, icon, color) in enumerate(reversed(ABILITIES))]
    return [{"id": "Abilities", "name": "Abilities",
             "components": [rect((1, 1), (-40, -125), (280, 130), (1, 1))],
             "children": buttons}]


def use_button():
    """The use button of the item in the hand (hidden until an item is taken) and, on it, the
    button that puts the item back."""
    return {"id": "AbilityBtn", "name": "AbilityBtn", "active": False,
            "components": [rect((1, 0), (-1100, 270), (150, 150)), image([0.6, 0.6, 1, 0.5]),
                           {"type": "Button", "onClick": [call(HAND, "AbilityController", "UseAbility")]}],
            "children": [
                {"id": "Icon", "name": "Icon",
                 "components": [rect((0.5, 0.5), (0, 0), (100, 100)), image([1, 1, 1, 1], False)]},
                {"id": "ReturnBtn", "name": "ReturnBtn",
                 "components": [rect((0.5, 1), (0, 20), (150, 60), (0.5, 0)), image([0.15, 0.15, 0.2, 0.8]),
                                {"type": "Button", "onClick": [call(HAND, "AbilityController", "ReturnItem")]}],
                 "children": [{"id": "Label", "name": "Label",
                               "components": [stretch(), text("RETURN", 26)]}]}]}


def player_abilities():
    return [ref(HUD + "Abilities/" + name, "Ability") for name, _, _, _ in ABILITIES]


def _health_pack():
    path = HAND + "/HealthPack"
    white = {"color": [0.92, 0.92, 0.9]}
    red = {"color": [0.85, 0.1, 0.1], "emissionColor": [0.3, 0, 0]}
    return {"id": "HealthPack", "name": "HealthPack", "active": False,
            "position": [0.1, -0.24, 0.65], "rotation": [10, -20, 0],
            "components": [
                {"type": "HealthPack", "RestoreAmount": 40, "_PlayerStats": ref("Player", "PlayerStats"),
                 "_Particle": ref(path + "/HealFx", "ParticleSystem"),
                 "_Abiltity": ref(HUD + "Abilities/HealthPack", "Ability"), "Mesh": ref(path + "/Mesh"),
                 "AbilitySound": ref(path, "AudioSource"), "_Icon": "sprites/icon_health.png"},
                {"type": "AudioSource", "clip": "sounds/heal.wav"}],
            "children": [
                {"id": "Mesh", "name": "Mesh", "children": [
                    {"id": "Case", "name": "Case", "scale": [0.12, 0.085, 0.045],
                     "components": [{"type": "MeshRenderer", "mesh": "Box", "material": white}]},
                    {"id": "CrossH", "name": "CrossH", "position": [0, 0, -0.024], "scale": [0.07, 0.02, 0.004],
                     "components": [{"type": "MeshRenderer", "mesh": "Box", "material": red}]},
                    {"id": "CrossV", "name": "CrossV", "position": [0, 0, -0.024], "scale": [0.02, 0.07, 0.004],
                     "components": [{"type": "MeshRenderer", "mesh": "Box", "material": red}]}]},
                {"id": "HealFx", "name": "HealFx",
                 "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False,
                                 "duration": 1.0, "startLifetime": 1.2, "startSpeed": 0.8,
                                 "startSize": 0.03, "burstCount": 40, "gravityModifier": -0.15,
                                 "startColor": [0.4, 1, 0.5, 1]}]}]}


def _stun_granade():
    path = HAND + "/StunGranade"
    return {"id": "StunGranade", "name": "StunGranade", "active": False, "layer": "Ignore Raycast",
            "position": [0.1, -0.24, 0.65],
            "components": [
                {"type": "SphereCollider", "radius": 0.06, "enabled": False},
                {"type": "Rigidbody", "mass": 0.4, "drag": 0.1, "angularDrag": 0.5, "isKinematic": True},
                {"type": "StunGranade", "ThrowForce": 3, "col": ref(path, "SphereCollider"),
                 "rb": ref(path, "Rigidbody"), "ThrowDir": ref(CAMERA),
                 "ExplosionParticle": ref(path + "/ExplosionFx", "ParticleSystem"),
                 "_Abiltity": ref(HUD + "Abilities/Stun", "Ability"), "_TargetLayer": ["Enemy"],
                 "CountDownSfx": "sounds/countdown_beep.wav", "ExplosionSfx": "sounds/explosion.wav",
                 "ExplosionRange": 5, "AbilitySound": ref(HAND + "/GrenadeSfx", "AudioSource"),
                 "_Icon": "sprites/icon_grenade.png"}],
            "children": [
                {"id": "Body", "name": "Body", "scale": [0.11, 0.12, 0.11],
                 "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                                 "material": {"color": [0.25, 0.35, 0.2]}}]},
                {"id": "Lever", "name": "Lever", "position": [0.025, 0.06, 0], "scale": [0.02, 0.045, 0.015],
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"color": [0.7, 0.7, 0.7]}}]},
                {"id": "ExplosionFx", "name": "ExplosionFx",
                 "components": [{"type": "ParticleSystem", "playOnAwake": False, "loop": False,
                                 "duration": 0.4, "startLifetime": 0.9, "startSpeed": 7,
                                 "startSize": 0.25, "burstCount": 90, "gravityModifier": 0.2,
                                 "startColor": [1, 0.75, 0.3, 1]}],
                 "children": [{"id": "Flash", "name": "Flash",
                               "components": [{"type": "ParticleSystem", "playOnAwake": False,
                                               "loop": False, "duration": 0.2, "startLifetime": 0.3,
                                               "startSpeed": 2, "startSize": 0.7, "burstCount": 30,
                                               "startColor": [1, 0.95, 0.7, 1]}]}]}]}


def hand():
    """The player's hand, a child of the camera, with the two templates switched off."""
    return {"id": "Hand", "name": "Hand",
            "components": [{"type": "AbilityController",
                            "_StunGranade": ref(HAND + "/StunGranade", "StunGranade"),
                            "_HealthPack": ref(HAND + "/HealthPack", "HealthPack")}],
            "children": [_health_pack(), _stun_granade(),
                         {"id": "GrenadeSfx", "name": "GrenadeSfx", "components": [{"type": "AudioSource"}]}]}
