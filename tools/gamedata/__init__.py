"""Generators of the game's and the widgets' data files (see tools/gen_data.py)."""
