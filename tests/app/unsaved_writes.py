# Runs the game on a store whose write lock another connection holds: the
# run must end non-zero and name the writes it could not save.
import os
import sqlite3
import subprocess
import sys
import tempfile

rooster, data, store = sys.argv[1:4]
for side in ("", "-wal", "-shm"):
    if os.path.exists(store + side):
        os.remove(store + side)
with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
    script.write('pref Coins 5\npref Coins 6\n')
subprocess.run([rooster, "--headless", "--data", data, "--prefs", store, "--script", script.name], check=True)

holder = sqlite3.connect(store, isolation_level=None)
holder.execute("BEGIN EXCLUSIVE")
run = subprocess.run([rooster, "--headless", "--data", data, "--prefs", store, "--script", script.name],
                     capture_output=True, text=True)
holder.execute("ROLLBACK")
os.remove(script.name)
if run.returncode == 0 or "writes could not be saved" not in run.stderr:
    sys.exit("expected a failed run naming the unsaved writes; got %d: %s" % (run.returncode, run.stderr))
