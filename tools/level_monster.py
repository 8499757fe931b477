"""The monster: its body of primitives, its brain and states, its route, and the animator
controller and clips that move it (assets/animators/monster.json and monster/*.json).

`monster(...)` returns the scene objects of one monster, so any level can place one;
`write_animations(write)` writes the controller and its clips.
"""
import math

from level_look import part
from scenekit import call, ref

SKIN = (0.16, 0.19, 0.15)
HIDE = (0.1, 0.11, 0.1)
BONE = (0.78, 0.74, 0.62)
EYE = (1.0, 0.12, 0.05)
MOUTH = (0.35, 0.02, 0.02)

# The pivots the clips turn, relative to the monster's root on the floor.
HIP_Y = 1.05
SHOULDER_Y = 0.85  # above the hips, inside "Body"


def pivot(name, pos, children):
    return {"id": name, "name": name, "position": list(pos), "children": children}


def arm(side):
    x = -0.46 if side == "L" else 0.46
    return pivot(f"Arm{side}", (x, SHOULDER_Y, 0), [
        part("Upper", "Box", (0, -0.32, 0), (0.17, 0.68, 0.17), SKIN),
        pivot("Fore", (0, -0.66, 0), [
            part("Arm", "Box", (0, -0.3, 0.04), (0.14, 0.62, 0.14), SKIN),
            part("Claw0", "Box", (-0.05, -0.7, 0.08), (0.04, 0.22, 0.04), BONE, rotation=(20, 0, 0)),
            part("Claw1", "Box", (0.0, -0.72, 0.1), (0.04, 0.25, 0.04), BONE, rotation=(20, 0, 0)),
            part("Claw2", "Box", (0.05, -0.7, 0.08), (0.04, 0.22, 0.04), BONE, rotation=(20, 0, 0)),
        ]),
    ])


def leg(side):
    x = -0.2 if side == "L" else 0.2
    return pivot(f"Leg{side}", (x, HIP_Y, 0), [
        part("Thigh", "Box", (0, -0.28, 0), (0.22, 0.56, 0.22), HIDE),
        pivot("Shin", (0, -0.55, 0), [
            part("Calf", "Box", (0, -0.24, -0.02), (0.17, 0.5, 0.17), HIDE),
            part("Foot", "Box", (0, -0.48, 0.08), (0.2, 0.08, 0.34), HIDE),
        ]),
    ])


def head():
    # The tweens scale and turn "Head"; the clips move only what lies below it.
    return pivot("Head", (0, 0.16, 0.06), [
        part("Skull", "Sphere", (0, 0.12, 0), (0.42, 0.46, 0.48), SKIN),
        part("Brow", "Box", (0, 0.2, 0.2), (0.4, 0.07, 0.1), HIDE),
        part("EyeL", "Sphere", (-0.1, 0.14, 0.22), (0.08, 0.06, 0.05), EYE, emission=(1.0, 0.1, 0.0)),
        part("EyeR", "Sphere", (0.1, 0.14, 0.22), (0.08, 0.06, 0.05), EYE, emission=(1.0, 0.1, 0.0)),
        part("Mouth", "Box", (0, -0.02, 0.2), (0.26, 0.06, 0.06), MOUTH, emission=(0.25, 0.0, 0.0)),
        pivot("Jaw", (0, -0.04, 0.05), [
            part("Chin", "Box", (0, -0.05, 0.1), (0.3, 0.07, 0.24), SKIN),
            part("Fang0", "Box", (-0.08, 0.0, 0.21), (0.03, 0.08, 0.03), BONE),
            part("Fang1", "Box", (0.08, 0.0, 0.21), (0.03, 0.08, 0.03), BONE),
        ]),
    ])


def body():
    return pivot("Body", (0, HIP_Y, 0), [
        part("Pelvis", "Box", (0, 0.05, 0), (0.5, 0.22, 0.3), HIDE),
        part("Torso", "Box", (0, 0.48, 0.02), (0.62, 0.72, 0.36), SKIN),
        part("Chest", "Box", (0, 0.72, 0.06), (0.78, 0.3, 0.4), SKIN),
        part("Spine", "Box", (0, 0.6, -0.2), (0.1, 0.7, 0.06), BONE),
        pivot("Neck", (0, 0.9, 0.04), [part("NeckMesh", "Box", (0, 0.06, 0), (0.16, 0.16, 0.16), SKIN),
                                       head()]),
        arm("L"),
        arm("R"),
    ])


def monster(mid, position, waypoints, stay_idle=False, rotation=0.0, first_waypoint=0):
    """One monster at `position` (on the floor) walking `waypoints` (floor points) in order.

    Returns the scene objects: the monster and the holder of its waypoints, both for the
    scene's root list (their references name root ids). The controller and clips they use
    are written by make_level.py through write_animations.
    """
    route = f"{mid}Route"
    me = mid
    states = {
        "idle": ref(me, "IdleState"), "chase": ref(me, "ChaseState"),
        "look": ref(me, "LookAroundState"), "patrol": ref(me, "PatrolState"),
        "stun": ref(me, "StunState"), "attack": ref(me, "AttackState"),
    }
    components = [
        {"type": "CapsuleCollider", "center": [0, 1.1, 0], "radius": 0.35, "height": 2.2},
        {"type": "NavMeshAgent", "speed": 3.2, "acceleration": 12, "angularSpeed": 360,
         "stoppingDistance": 0.3, "baseOffset": 0},
        {"type": "Animator", "controller": "animators/monster.json"},
        {"type": "AudioSource", "spatialBlend": 1, "minDistance": 2, "maxDistance": 25},
        {"type": "AI_Manager", "agent": ref(me), "anim": ref(me),
         "EffectSource": ref(me, "AudioSource"),
         "FootSteps": ["sounds/monster_step_1.wav", "sounds/monster_step_2.wav",
                       "sounds/monster_step_3.wav"],
         "characterDetectionLayer": ["Player"], "obsticleLayer": ["Obstacle", "Interactable"],
         "LookPoint": ref(f"{me}/Eye"), "fovAngle": 100, "detectionRadius": 10,
         "maxAttackRange": 1.8,
         "idleState": states["idle"], "chaseState": states["chase"],
         "lookAroundState": states["look"], "patrolState": states["patrol"],
         "stunState": states["stun"], "attackState": states["attack"]},
        {"type": "IdleState", "manager": ref(me), "waitTime": 2, "StayIdle": stay_idle},
        {"type": "PatrolState", "manager": ref(me),
         "_Waypoints": [ref(f"{route}/W{i}") for i in range(len(waypoints))],
         "_currentWaypointIndex": first_waypoint},
        {"type": "LookAroundState", "manager": ref(me), "waitTime": 3},
        {"type": "ChaseState", "manager": ref(me), "coolDownTime": 4,
         "EffectSource": ref(me, "AudioSource"), "ChaseClip": "sounds/chase.wav"},
        {"type": "AttackState", "manager": ref(me), "minWaitTime": 0.8, "maxWaitTime": 1.4,
         "effectSource": ref(me, "AudioSource"), "ScreamSfx": "sounds/scream.wav",
         "AttackTrigger": ref(f"{me}/Hit"),
         "OnAttack": [call(me, "PlayTweenAnimation", "PlayAttack")]},
        {"type": "CatchState", "manager": ref(me), "waitTime": 3,
         "effectSource": ref(me, "AudioSource"), "ScreamSfx": "sounds/roar.wav"},
        {"type": "StunState", "manager": ref(me), "waitTime": 5,
         "OnStun": [call(me, "PlayTweenAnimation", "PlayStun")],
         "OnExitStun": [call(me, "PlayTweenAnimation", "ReturnFromStun")]},
        {"type": "PlayTweenAnimation", "Head": ref(f"{me}/Body/Neck/Head")},
    ]
    children = [
        body(), leg("L"), leg("R"),
        # The eye the vision test looks from: in front of the face, clear of the body's capsule.
        {"id": "Eye", "name": "Eye", "position": [0, 1.95, 0.42]},
        # The swing's hit volume, in front of the claws and clear of the body's own capsule;
        # active here, off from its first frame.
        {"id": "Hit", "name": "Hit", "position": [0, 1.0, 1.05],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.1, 1.6, 1.3]},
                        {"type": "AttackTrigger", "TargetTag": "Player", "minDamageAmnt": 20,
                         "maxDamageAmnt": 36}]},
    ]
    body_obj = {"id": mid, "name": mid, "tag": "Enemy", "layer": "Enemy",
                "position": list(position), "rotation": [0, rotation, 0],
                "components": components, "children": children}
    holder = {"id": route, "name": route,
              "children": [{"id": f"W{i}", "name": f"W{i}", "position": list(p)}
                           for i, p in enumerate(waypoints)]}
    return [body_obj, holder]


# ---------------------------------------------------------------- animation


def key(t, v):
    return {"t": round(t, 4), "v": list(v) if isinstance(v, (list, tuple)) else v}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def swing_keys(path, length, amplitude, phase, base=(0, 0, 0), axis=0, steps=4):
    """A looping swing about one axis: base + amplitude * sin, sampled at `steps` per loop."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        v = list(base)
        v[axis] += amplitude * math.sin(2 * math.pi * (i / steps + phase))
        keys.append(key(t, [round(c, 3) for c in v]))
    return curve(path, "rotation", keys)


def bob(length, low, high, steps=2):
    """The body rising and falling `steps` times per loop (once per footfall)."""
    keys = []
    n = steps * 2
    for i in range(n + 1):
        keys.append(key(length * i / n, [0, high if i % 2 == 0 else low, 0]))
    return curve("Body", "position", keys)


def locomotion(length, legs, arms, lean, knee, low, high, jaw, arm_base=0.0):
    return [
        bob(length, low, high),
        curve("Body", "rotation", [key(0, [lean, 0, 0])]),
        swing_keys("LegL", length, legs, 0.0),
        swing_keys("LegR", length, legs, 0.5),
        swing_keys("LegL/Shin", length, knee, 0.25, base=(knee, 0, 0)),
        swing_keys("LegR/Shin", length, knee, 0.75, base=(knee, 0, 0)),
        swing_keys("Body/ArmL", length, arms, 0.5, base=(arm_base, 0, -6)),
        swing_keys("Body/ArmR", length, arms, 0.0, base=(arm_base, 0, 6)),
        curve("Body/Neck/Head/Jaw", "rotation", [key(0, [jaw, 0, 0])]),
    ]


def clips():
    walk_len, run_len = 1.1, 0.62
    return {
        "idle": {"length": 2.4, "loop": True, "curves": [
            bob(2.4, HIP_Y - 0.03, HIP_Y, steps=1),
            curve("Body", "rotation", [key(0, [8, 0, 0]), key(1.2, [11, 0, 0]), key(2.4, [8, 0, 0])]),
            swing_keys("Body/ArmL", 2.4, 4, 0.0, base=(-8, 0, -8)),
            swing_keys("Body/ArmR", 2.4, 4, 0.5, base=(-8, 0, 8)),
            swing_keys("Body/Neck", 2.4, 12, 0.0, axis=1, steps=4),
            curve("Body/Neck/Head/Jaw", "rotation", [key(0, [4, 0, 0]), key(1.2, [14, 0, 0]), key(2.4, [4, 0, 0])]),
        ]},
        "walk": {"length": walk_len, "loop": True,
                 "curves": locomotion(walk_len, 24, 16, 12, 14, HIP_Y - 0.06, HIP_Y, 6),
                 # A footfall as each foot comes down.
                 "events": [{"seconds": round(walk_len * 0.25, 4), "function": "OnFootStep"},
                            {"seconds": round(walk_len * 0.75, 4), "function": "OnFootStep"}]},
        "run": {"length": run_len, "loop": True,
                "curves": locomotion(run_len, 40, 22, 26, 30, HIP_Y - 0.12, HIP_Y - 0.02, 28,
                                     arm_base=-55),
                "events": [{"seconds": round(run_len * 0.25, 4), "function": "OnFootStep"},
                           {"seconds": round(run_len * 0.75, 4), "function": "OnFootStep"}]},
        "swing": {"length": 0.7, "curves": [
            curve("Body", "rotation", [key(0, [10, 0, 0]), key(0.25, [-8, -20, 0]),
                                       key(0.4, [30, 25, 0]), key(0.7, [12, 0, 0])]),
            curve("Body/ArmR", "rotation", [key(0, [0, 0, 6]), key(0.25, [-165, 0, 25]),
                                            key(0.4, [-10, 0, -20]), key(0.7, [0, 0, 6])]),
            curve("Body/ArmL", "rotation", [key(0, [0, 0, -6]), key(0.25, [-120, 0, -30]),
                                            key(0.45, [-20, 0, 10]), key(0.7, [0, 0, -6])]),
            curve("Body/ArmR/Fore", "rotation", [key(0, [0, 0, 0]), key(0.25, [-50, 0, 0]),
                                                 key(0.4, [0, 0, 0])]),
            curve("Body/Neck/Head/Jaw", "rotation", [key(0, [6, 0, 0]), key(0.2, [40, 0, 0]),
                                                     key(0.5, [35, 0, 0]), key(0.7, [6, 0, 0])]),
            curve("LegL", "rotation", [key(0, [0, 0, 0]), key(0.3, [-25, 0, 0]), key(0.7, [0, 0, 0])]),
            curve("LegR", "rotation", [key(0, [0, 0, 0]), key(0.3, [15, 0, 0]), key(0.7, [0, 0, 0])]),
        ]},
        "stunned": {"length": 1.6, "loop": True, "curves": [
            curve("Body", "position", [key(0, [0, HIP_Y - 0.3, 0])]),
            curve("Body", "rotation", [key(0, [35, 0, 10]), key(0.8, [38, 0, -10]), key(1.6, [35, 0, 10])]),
            curve("LegL", "rotation", [key(0, [-50, 0, -8])]),
            curve("LegR", "rotation", [key(0, [-50, 0, 8])]),
            curve("LegL/Shin", "rotation", [key(0, [80, 0, 0])]),
            curve("LegR/Shin", "rotation", [key(0, [80, 0, 0])]),
            swing_keys("Body/ArmL", 1.6, 10, 0.0, base=(20, 0, -10)),
            swing_keys("Body/ArmR", 1.6, 10, 0.5, base=(20, 0, 10)),
            curve("Body/Neck/Head/Jaw", "rotation", [key(0, [30, 0, 0])]),
        ]},
        "catch": {"length": 1.0, "curves": [
            curve("Body", "rotation", [key(0, [10, 0, 0]), key(0.4, [-12, 0, 0])]),
            curve("Body/ArmL", "rotation", [key(0, [0, 0, -6]), key(0.4, [-95, -35, -10])]),
            curve("Body/ArmR", "rotation", [key(0, [0, 0, 6]), key(0.4, [-95, 35, 10])]),
            curve("Body/Neck/Head/Jaw", "rotation", [key(0, [6, 0, 0]), key(0.3, [45, 0, 0])]),
        ]},
        "caught": {"length": 1.2, "curves": [
            curve("Body", "position", [key(0, [0, HIP_Y, 0]), key(1.2, [0, 0.35, -0.3])]),
            curve("Body", "rotation", [key(0, [10, 0, 0]), key(1.2, [-75, 0, 0])]),
            curve("LegL", "rotation", [key(0, [0, 0, 0]), key(1.2, [-85, 0, -10])]),
            curve("LegR", "rotation", [key(0, [0, 0, 0]), key(1.2, [-85, 0, 10])]),
            curve("Body/ArmL", "rotation", [key(0, [0, 0, -6]), key(1.2, [-160, 0, -30])]),
            curve("Body/ArmR", "rotation", [key(0, [0, 0, 6]), key(1.2, [-160, 0, 30])]),
        ]},
    }


def controller():
    def cond(p, mode, threshold=None):
        c = {"parameter": p, "mode": mode}
        if threshold is not None:
            c["threshold"] = threshold
        return c

    def to(state, duration, *conditions, exit_time=None):
        t = {"to": state, "duration": duration}
        if conditions:
            t["conditions"] = list(conditions)
        if exit_time is not None:
            t["exitTime"] = exit_time
        return t

    moving = [to("Idle", 0.25, cond("Idle", "true")), to("Idle", 0.25, cond("Speed", "less", 0.25))]
    return {
        "parameters": [
            {"name": "Speed", "type": "float"}, {"name": "Idle", "type": "bool"},
            {"name": "Attack", "type": "trigger"}, {"name": "isAttacking", "type": "bool"},
            {"name": "Catch", "type": "bool"}, {"name": "Stun", "type": "bool"},
            {"name": "Caught", "type": "bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": "animators/monster/idle.json",
             "transitions": [to("Run", 0.25, cond("Idle", "false"), cond("Speed", "greater", 0.75)),
                             to("Walk", 0.25, cond("Idle", "false"), cond("Speed", "greater", 0.25))]},
            {"name": "Walk", "clip": "animators/monster/walk.json",
             "transitions": moving + [to("Run", 0.2, cond("Speed", "greater", 0.75))]},
            {"name": "Run", "clip": "animators/monster/run.json",
             "transitions": moving + [to("Walk", 0.2, cond("Speed", "less", 0.75))]},
            # "isAttacking" holds from the swing's start to its end; the attack state waits on it.
            {"name": "Swing", "clip": "animators/monster/swing.json",
             "behaviours": [{"type": "SetBool", "TargetParameter": "isAttacking", "SetOnEnter": True,
                             "EnterVal": True, "SetOnExit": True, "ExitVal": False}],
             "transitions": [to("Idle", 0.2, exit_time=1)]},
            {"name": "Stunned", "clip": "animators/monster/stunned.json",
             "transitions": [to("Idle", 0.3, cond("Stun", "false"))]},
            {"name": "Catch", "clip": "animators/monster/catch.json",
             "transitions": [to("Idle", 0.3, cond("Catch", "false"))]},
            {"name": "Caught", "clip": "animators/monster/caught.json"},
        ],
        "anyStateTransitions": [
            to("Caught", 0.3, cond("Caught", "true")),
            to("Stunned", 0.15, cond("Stun", "true")),
            to("Catch", 0.2, cond("Catch", "true")),
            to("Swing", 0.08, cond("Attack", "trigger")),
        ],
    }


def write_animations(write):
    for name, clip in clips().items():
        write(f"animators/monster/{name}.json", clip)
    write("animators/monster.json", controller())
