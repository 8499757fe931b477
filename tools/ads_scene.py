"""The persistent ad object: ad manager, live settings, region check, remote settings, the
two network adapters with the mediation SDK's manager object, analytics, the tracking
prompt, the rewarded-ad overlay and (for testers) the ad debug panel.

Only the boot scene holds it; a second copy removes itself at once.
"""
from scenekit import call, image, rect, ref, stretch, text

ROOT = "AdObject"
OVERLAY = ROOT + "/AdCanvas"
DEBUG = ROOT + "/AdDebugCanvas/Panel"

# What holds when no remote settings arrive: the mediation service serves every ad, each
# interstitial request is shown after the first one of an install.
DESIGNER_SETTINGS = {"_AdProvider": 1, "_AdPercentage": 0, "DisableAllAds": False,
                     "DisableAppOpen": False, "MissCount": 1}

SETTING_ROWS = [("Provider", "adProvider"), ("Share", "adpercent"), ("Ads off", "disableads"),
                ("App-open off", "disableAO"), ("Miss count", "misscount")]
NETWORK_ROWS = [("Interstitial", "Inter"), ("Rewarded", "Rewarded"), ("App-open", "AO"),
                ("Banner", "Banner"), ("Native", "Native")]


def _overlay_button(name, label, pos, method):
    return {"id": name, "name": name,
            "components": [rect((0.5, 0.5), pos, (420, 110)), image([0.15, 0.15, 0.2, 0.95]),
                           {"type": "Button", "onClick": [call(ROOT, "Ad_Manager", method)]}],
            "children": [{"id": "Label", "name": "Label", "components": [stretch(), text(label, 40)]}]}


def _overlay():
    loading = {"id": "AdLoadingPanel", "name": "AdLoadingPanel", "active": False,
               "components": [stretch(), image([0.03, 0.03, 0.05, 1])],
               "children": [{"id": "Text", "name": "Text",
                             "components": [rect((0.5, 0.5), (0, 0), (1200, 140)),
                                            text("Loading the ad...", 64)]}]}
    failed = {"id": "AdFailedToLoad", "name": "AdFailedToLoad", "active": False,
              "components": [stretch(), image([0.03, 0.03, 0.05, 1])],
              "children": [{"id": "Text", "name": "Text",
                            "components": [rect((0.5, 0.5), (0, 120), (1400, 140)),
                                           text("No ad is available right now", 64)]},
                           _overlay_button("CloseBtn", "Close", (0, -80), "CloseFailedPanel")]}
    return {"id": "AdCanvas", "name": "AdCanvas", "active": False,
            "components": [{"type": "Canvas", "sortingOrder": 50}],
            "children": [loading, failed]}


def _debug_row(i, label, field, x, label_width, value_width):
    y = -34 - i * 24
    return [{"id": field + "Label", "name": field + "Label",
             "components": [rect((0, 1), (x, y), (label_width, 24), (0, 1)), text(label, 18, align=3)]},
            {"id": field, "name": field,
             "components": [rect((0, 1), (x + label_width, y), (value_width, 24), (0, 1)),
                            text("-", 18, (1, 0.9, 0.4, 1), align=3)]}]


def _debug_heading(name, x):
    return {"id": name + "Heading", "name": name + "Heading",
            "components": [rect((0, 1), (x, -8), (200, 24), (0, 1)),
                           text(name, 18, (0.6, 0.8, 1, 1), align=3)]}


def _debug_panel(active):
    """A strip under the pause button: the live settings, then the readiness of each network."""
    rows = [_debug_heading("Settings", 12), _debug_heading("AdMob", 282), _debug_heading("CAS", 462)]
    for i, (label, field) in enumerate(SETTING_ROWS):
        rows += _debug_row(i, label, field, 12, 140, 120)
    for i, (label, suffix) in enumerate(NETWORK_ROWS):
        rows += _debug_row(i, label, "Admob" + suffix, 282, 110, 60)
        rows += _debug_row(i, label, "CAS" + suffix, 462, 110, 60)
    fields = {field: ref(DEBUG + "/" + field, "Text") for _, field in SETTING_ROWS}
    for _, suffix in NETWORK_ROWS:
        fields["Admob" + suffix] = ref(DEBUG + "/Admob" + suffix, "Text")
        fields["CAS" + suffix] = ref(DEBUG + "/CAS" + suffix, "Text")
    panel = {"id": "Panel", "name": "Panel",
             "components": [rect((0.5, 1), (0, -100), (640, 160), (0.5, 1)),
                            image([0, 0, 0, 0.6], False),
                            dict({"type": "SetValues", "ad": ref(ROOT, "AdSettings"),
                                  "admobManager": ref(ROOT + "/AdMob", "AdMobManager"),
                                  "casManager": ref(ROOT + "/CAS", "CAS_Manager")}, **fields)],
             "children": rows}
    return {"id": "AdDebugCanvas", "name": "AdDebugCanvas", "active": active,
            "components": [{"type": "Canvas", "sortingOrder": 40}], "children": [panel]}


def ad_object(debug_panel=False, settings=None):
    """The ad object; `debug_panel` shows the settings panel (off for players)."""
    designer = dict(DESIGNER_SETTINGS, **(settings or {}))
    sdk = {"id": "Sdk", "name": "Sdk", "active": False,
           "components": [{"type": "AdMediationManager",
                           "rewarded": {"onReward": [call(ROOT + "/CAS", "CAS_Manager", "OnRewardGiven")]}}]}
    return {"id": ROOT, "name": ROOT,
            "components": [{"type": "Ad_Manager", "AdCanvas": ref(OVERLAY),
                            "AdLoadingPanel": ref(OVERLAY + "/AdLoadingPanel"),
                            "AdFailedToLoad": ref(OVERLAY + "/AdFailedToLoad"),
                            "GiveRewardOnFailed": False},
                           dict({"type": "AdSettings"}, **designer),
                           {"type": "RegionCheck"},
                           {"type": "ImportSettings"},
                           {"type": "getData"},
                           {"type": "MyAnalytics", "launchEvent": "app_launch"},
                           {"type": "AppTracking", "delay": 1}],
            "children": [{"id": "CAS", "name": "CAS",
                          "components": [{"type": "CAS_Manager", "loadDelay": 0,
                                          "casAdObject": ref(ROOT + "/CAS/Sdk", "AdMediationManager")}],
                          "children": [sdk]},
                         {"id": "AdMob", "name": "AdMob",
                          "components": [{"type": "AdMobManager", "loadDelay": 0},
                                         {"type": "MaxAdsManager"}]},
                         _overlay(),
                         _debug_panel(debug_panel)]}


LEVEL_ADS = "LevelAds"
# Seconds of unpaused play between two interstitials in a level.
LEVEL_AD_INTERVAL = 120


def level_ads(interval=LEVEL_AD_INTERVAL):
    """The level's own ad pieces: the periodic interstitial and the analytics events that
    the level's designer events log."""
    return {"id": LEVEL_ADS, "name": LEVEL_ADS,
            "components": [{"type": "AdTimer", "TimerMax": interval}, {"type": "MyAnalytics"}]}


def analytics_event(name):
    """A designer-bound call that logs the analytics event `name`."""
    return call(LEVEL_ADS, "MyAnalytics", "LogEvent", name)


def with_native_banner(panel):
    """The panel shows the native banner in place of the banner while it is open."""
    panel["components"].append({"type": "showNativeBanner"})
    return panel
