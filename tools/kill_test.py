#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments while random gestures play it, and checks each time that it starts
again as the same player, that no file it keeps is left unreadable, and that no record of the save that the cloud had
is lost.

    tools/kill_test.py build/debug/bin/morvane-drive [--kills 200] [--seed N]
    tools/kill_test.py build/release/bin/morvane-drive --members

The gestures reach the developer menus of a development build, which reset records' members; a build without them
(release) can also be held to every member that a record has had.
"""
import argparse
import json
import pathlib
import random
import sqlite3
import subprocess
import sys
import tempfile
import os
import time

SOURCE = pathlib.Path(__file__).resolve().parent.parent
FAULTS = SOURCE / "tests/playthroughs/soak/faults.drive"

# Each launch first gives the game time to start and to send what the last one left unsent, then plays on at random
# with the network coming and going until it is killed.
SCRIPT = f"""include {FAULTS}
wait 5
monkey 10000000 flaky
"""


def cloud_nodes(cloud: pathlib.Path) -> dict:
    if not cloud.exists():
        return {}
    with sqlite3.connect(f"file:{cloud}?mode=ro", uri=True) as db:
        if db.execute("pragma integrity_check").fetchone()[0] != "ok":
            raise AssertionError("the cloud's file is damaged")
        return {(tree, root): json.loads(text) for tree, root, text in db.execute("select tree, root, json from nodes")}


def members(node, whole: bool):
    """A record of the save, which once stored stays; and when whole, its variables ({"Value": x}), each of which is
    always stored once it has been, so that one that disappears is lost data. Its lists and dictionaries come and go
    as the player plays: the cloud keeps no empty one."""
    yield ()
    if whole and isinstance(node, dict):
        yield from ((key,) for key, value in node.items() if isinstance(value, dict) and "Value" in value)


def recorded_paths(nodes: dict, whole: bool) -> set:
    return {(key, path) for key, node in nodes.items() for path in members(node, whole)}


def players(cloud: pathlib.Path) -> list:
    """The cloud's users that this device made as guests. A kill must never make the game forget its guest and start
    again as another; the gestures may still sign in with some other account on the accounts screen, which makes a
    user of that account, and that is the player's choice."""
    if not cloud.exists():
        return []
    with sqlite3.connect(f"file:{cloud}?mode=ro", uri=True) as db:
        return [row[0] for row in db.execute("select id from users where guest_hash is not null order by rowid")]


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("drive", type=pathlib.Path)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--longest", type=float, default=3.0, help="the latest moment of a kill, in seconds")
    parser.add_argument("--members", action="store_true",
                        help="also keep every member of a record; for a build without the developer menus")
    options = parser.parse_args()
    chance = random.Random(options.seed)
    print(f"seed {options.seed}", flush=True)

    with tempfile.TemporaryDirectory(prefix="morvane-kill-") as scratch:
        scratch = pathlib.Path(scratch)
        data, script = scratch / "data", scratch / "play.drive"
        script.write_text(SCRIPT)
        # What a killed game leaves in its temporary folder goes with this one.
        os.environ["TMPDIR"] = str(scratch)
        cloud = data / "cloud.db"
        # The player has come through the first battle, so that the gestures reach the town and change the save.
        setup = f"include {FAULTS}\nstart from known_town\nwait 10\n"
        subprocess.run([str(options.drive), "--data-dir", str(data), "-"], input=setup, text=True, cwd=SOURCE, check=True)
        known, player, started = recorded_paths(cloud_nodes(cloud), options.members), None, time.monotonic()
        for kill in range(1, options.kills + 1):
            moment = chance.uniform(0.05, options.longest)
            command = [str(options.drive), "--data-dir", str(data), "--seed", str(chance.randrange(1 << 31)), str(script)]
            game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                output, _ = game.communicate(timeout=moment)
                print(f"kill {kill}: the game ended by itself after less than {moment:.2f} s:\n{output}")
                return 1
            except subprocess.TimeoutExpired:
                game.kill()
                game.communicate()

            try:
                nodes = cloud_nodes(cloud)
                now = recorded_paths(nodes, options.members)
                lost = known - now
                if lost:
                    record = sorted(lost)[0][0]
                    raise AssertionError(f"{len(lost)} records of the save are gone, such as {sorted(lost)[:5]}; "
                                         f"{record[1]} is now {json.dumps(nodes.get(record))[:300]}")
                damaged = sorted(path.name for path in data.glob("*.damaged"))
                if damaged:
                    raise AssertionError(f"files could not be read after a kill and were moved aside: {damaged}")
                everyone = players(cloud)
                if len(everyone) > 1:
                    raise AssertionError(f"the game started as a new player: {everyone}")
                if everyone:
                    player = player or everyone[0]
                    if everyone[0] != player:
                        raise AssertionError(f"the player {player} became {everyone[0]}")
                known = now
            except AssertionError as failure:
                print(f"kill {kill} at {moment:.2f} s: {failure}")
                return 1
            if kill % 20 == 0:
                print(f"{kill} kills, {len(known)} records saved, {time.monotonic() - started:.0f} s", flush=True)

        # The last launch ends in peace, and must have sent whatever the kills left unsent.
        check = scratch / "check.drive"
        check.write_text(f"include {FAULTS}\nwait 10\nquit\n")
        result = subprocess.run([str(options.drive), "--data-dir", str(data), str(check)], capture_output=True, text=True)
        if result.returncode != 0:
            print(f"the game did not start again after the last kill:\n{result.stdout}{result.stderr}")
            return 1
        lost = known - recorded_paths(cloud_nodes(cloud), options.members)
        if lost:
            print(f"after the last launch {len(lost)} records of the save are gone, such as {sorted(lost)[:5]}")
            return 1
        print(f"{options.kills} kills, {len(known)} records saved, none lost, {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
