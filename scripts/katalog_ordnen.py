#!/usr/bin/env python3
"""Rewrites resources/kit/katalog.json in its ordered form: keys sorted at every level,
two blanks per level, UTF-8 without escapes. Run after editing the catalog by hand."""
import json
import pathlib
import sys

datei = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "resources/kit/katalog.json")
daten = json.loads(datei.read_text(encoding="utf-8"))
datei.write_text(json.dumps(daten, ensure_ascii=False, indent=2, sort_keys=True) + "\n", encoding="utf-8")
