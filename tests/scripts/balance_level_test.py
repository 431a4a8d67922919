#!/usr/bin/env python3
"""The level scripts/balance fights the armies at: the first from the career's newest upward where
the best kind alone wins under 90 %, or the last one tried when none is found."""
import importlib.machinery
import importlib.util
import os
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
loader = importlib.machinery.SourceFileLoader("balance", os.path.join(ROOT, "scripts", "balance"))
balance = importlib.util.module_from_spec(importlib.util.spec_from_loader("balance", loader))
loader.exec_module(balance)


class ArmyLevelTest(unittest.TestCase):
    def search(self, newest, wins_at, seeds=100):
        tried = []

        def best_wins(level):
            tried.append(level)
            return wins_at(level)

        return balance.army_level(newest, best_wins, seeds), tried

    def test_climbs_to_the_first_level_under_the_share(self):
        cases = [
            # (newest level, best kind's victories of 100 at a level, level found, levels tried)
            ("already under at the newest level", 20, lambda lv: 89, 20, [20]),
            ("exactly 90 of 100 is not under", 20, lambda lv: 90 if lv < 31 else 50, 32, [20, 25, 32]),
            ("low levels climb one at a time", 1, lambda lv: 100 if lv < 3 else 0, 3, [1, 2, 3]),
        ]
        for name, newest, wins_at, level, tried in cases:
            with self.subTest(name):
                (found_level, found), levels = self.search(newest, wins_at)
                self.assertTrue(found)
                self.assertEqual(found_level, level)
                self.assertEqual(levels, tried)

    def test_a_kind_that_never_drops_leaves_the_last_level_tried(self):
        (level, found), tried = self.search(94, lambda lv: 100)
        self.assertFalse(found)
        self.assertEqual(len(tried), balance.ARMY_SEARCH_STEPS)
        # The row names the level the armies fought at: the last one tried, not one beyond it.
        self.assertEqual(level, tried[-1])


if __name__ == "__main__":
    unittest.main()
