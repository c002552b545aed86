#!/usr/bin/env python3
"""Puts the browser program's files together as the site the data server
serves: each file named after its content's hash (so a new build is never
mixed with an old cache), the page, the manifest and the service worker that
point at them, and the icons."""
import argparse
import hashlib
import json
import pathlib
import shutil
import subprocess


def hashed(path: pathlib.Path) -> str:
    digest = hashlib.sha256(path.read_bytes()).hexdigest()[:12]
    return f"{path.stem}.{digest}{path.suffix}"


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True, type=pathlib.Path)
    ap.add_argument("--template", required=True, type=pathlib.Path)
    ap.add_argument("--icon", required=True)
    ap.add_argument("--rsvg", required=True)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    a = ap.parse_args()

    stage = a.out.with_name(a.out.name + ".new")
    shutil.rmtree(stage, ignore_errors=True)
    stage.mkdir(parents=True)
    names = {}
    for key, file in (("JS", "marcagoles.js"), ("WASM", "marcagoles.wasm"), ("DATA", "marcagoles.data")):
        src = a.program / file
        names[key] = hashed(src)
        shutil.copyfile(src, stage / names[key])
    for size in (192, 512):
        png = stage / f"icon-{size}.png"
        subprocess.run([a.rsvg, "-w", str(size), "-h", str(size), "-o", str(png),
                        str(a.template / "icon.svg")], check=True)
        names[f"ICON{size}"] = hashed(png)
        png.rename(stage / names[f"ICON{size}"])

    def fill(text: str) -> str:
        for key, value in names.items():
            text = text.replace(f"@{key}@", value)
        return text

    (stage / "index.html").write_text(fill((a.template / "index.html").read_text()))
    (stage / "manifest.webmanifest").write_text(fill((a.template / "manifest.webmanifest").read_text()))
    kept = ["./", "./manifest.webmanifest"] + [f"./{names[k]}" for k in sorted(names)]
    version = hashlib.sha256("".join(kept).encode() + (stage / "index.html").read_bytes()).hexdigest()[:12]
    sw = (a.template / "sw.js").read_text().replace("@VERSION@", version).replace("@FILES@", json.dumps(kept))
    (stage / "sw.js").write_text(sw)

    shutil.rmtree(a.out, ignore_errors=True)
    stage.rename(a.out)


if __name__ == "__main__":
    main()
