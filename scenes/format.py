#!/usr/bin/env python3
"""Keeps the scene files in one canonical form.

    python3 scenes/format.py           rewrite every scene file in place
    python3 scenes/format.py --check   list the files that are not canonical (exit 1)

Canonical: two-space indent, any value that fits in 120 columns on one line,
and no field restating its default on an object that is not built from a
template (on those the same value may be an override, so it stays)."""
import json, pathlib, sys

WIDTH = 120
ROOT = pathlib.Path(__file__).resolve().parent

OBJECT_DEFAULTS = {"active": True, "tag": "Untagged", "layer": 0,
                   "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}
# Field defaults of the UI kinds, as their classes set them.
KIND_DEFAULTS = {
    "RectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                      "anchoredPosition": [0, 0], "sizeDelta": [100, 100]},
    "Image": {"color": [1, 1, 1, 1], "raycastTarget": True, "sprite": "", "fillMethod": 0,
              "fillOrigin": 0, "fillClockwise": True, "fillAmount": 1},
    "Label": {"fontSize": 24, "alignment": 1, "bold": False},
    "Button": {"interactable": True},
    "Canvas": {"sortOrder": 0},
}


def same(a, b):
    if isinstance(a, bool) or isinstance(b, bool):
        return a is b
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        return float(a) == float(b)
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(a, str) and isinstance(b, str) and a.startswith("#") and isinstance(b, str):
        return a.lower() == b.lower()
    return a == b


OBJECT_ORDER = ["template", "name", "tag", "active", "layer", "position", "rotation", "scale", "components", "children"]


def ordered(obj):
    keys = sorted(obj, key=lambda k: OBJECT_ORDER.index(k) if k in OBJECT_ORDER else len(OBJECT_ORDER))
    items = [(k, obj[k]) for k in keys]
    obj.clear()
    obj.update(items)
    for comp in obj.get("components", []):
        if isinstance(comp, dict) and "kind" in comp:
            rest = [(k, v) for k, v in comp.items() if k not in ("kind", "enabled")]
            head = [(k, comp[k]) for k in ("kind", "enabled") if k in comp]
            comp.clear()
            comp.update(head + rest)


def strip(obj, templated):
    """Drops default values from an object description and its children, and
    puts its keys in the one order."""
    ordered(obj)
    templated = templated or "template" in obj
    if not templated:
        for key, value in OBJECT_DEFAULTS.items():
            if key in obj and same(obj[key], value):
                del obj[key]
    for comp in obj.get("components", []):
        if not templated:
            if comp.get("enabled") is True:
                del comp["enabled"]
            for key, value in KIND_DEFAULTS.get(comp.get("kind"), {}).items():
                if key in comp and same(comp[key], value):
                    del comp[key]
    for child in obj.get("children", []):
        strip(child, templated)
    return obj


def render(value, indent, lead=0):
    """`lead`: what already stands on the line before the value (a key)."""
    one = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(one) <= WIDTH or not isinstance(value, (list, dict)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + render(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for k, v in value.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        items.append(pad + key + render(v, indent + 2, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def canonical(doc):
    if isinstance(doc, dict) and isinstance(doc.get("objects"), list):
        # On a scene built on a base scene every entry may override the base.
        for o in doc["objects"]:
            strip(o, "base" in doc)
    elif isinstance(doc, dict) and "name" in doc:
        strip(doc, False)
    return render(doc, 0) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    bad = []
    for path in sorted(ROOT.rglob("*.json")):
        text = path.read_text(encoding="utf-8")
        try:
            doc = json.loads(text)
        except json.JSONDecodeError as e:
            bad.append(f"{path}: not valid JSON ({e})")
            continue
        want = canonical(doc)
        if text != want:
            if check:
                bad.append(f"{path.relative_to(ROOT)}: not in canonical form (run python3 scenes/format.py)")
            else:
                path.write_text(want, encoding="utf-8")
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
