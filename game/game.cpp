// The game's subsystems register their component types from their own files.
