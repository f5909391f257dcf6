"""Calls in a row leak nothing, and calls from several threads at once give what the
same calls give alone."""

import os
import threading
import unittest
from concurrent.futures import ThreadPoolExecutor

import cssformat
from cssformat import _native

from support import GOLDEN_SHEETS, read_sheet

CALLS = 1000


def resident_bytes() -> int:
    with open("/proc/self/statm") as file:
        return int(file.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")


class CountedCalls:
    """Counts the library's results made and freed while it is in force."""

    def __init__(self):
        self.made = 0
        self.freed = 0

    def __enter__(self):
        self.format_call, self.result_free = _native.format_call, _native.result_free

        def format_call(*arguments):
            self.made += 1
            return self.format_call(*arguments)

        def result_free(result):
            self.freed += 1
            self.result_free(result)

        _native.format_call, _native.result_free = format_call, result_free
        return self

    def __exit__(self, *failure):
        _native.format_call, _native.result_free = self.format_call, self.result_free


class NoLeaks(unittest.TestCase):
    def test_every_result_is_freed_on_success_and_on_every_failure(self):
        with CountedCalls() as counted:
            for call in range(CALLS):
                source = (b"a{b:c}", b"a{b:c}}", b"a{b:\"c")[call % 3]
                try:
                    cssformat.format_bytes(source, merge_margin=True)
                except cssformat.CssSyntaxError:
                    pass
        self.assertEqual((counted.made, counted.freed), (CALLS, CALLS))

    @unittest.skipUnless(os.path.exists("/proc/self/statm"), "needs /proc")
    def test_a_thousand_calls_on_a_large_sheet_keep_the_memory_flat(self):
        sheet = "".join(f".r{i} > a:hover{{color:#FF0000;margin:{i}px 0;background:url(x{i}.png)}}\n"
                        for i in range(1000))   # about 70 KiB
        for _ in range(50):
            cssformat.format(sheet)
        before = resident_bytes()
        for call in range(CALLS):
            cssformat.format(sheet, cssformat.PRESETS[call % 3], colour_notation="hex")
            try:
                cssformat.format(sheet + "}")
            except cssformat.CssSyntaxError:
                pass
        # Losing one result a call would be 70 MB and more.
        self.assertLess(resident_bytes() - before, 8 * 1024 * 1024)


class Threads(unittest.TestCase):
    def test_calls_on_several_threads_give_the_results_of_calls_alone(self):
        calls = []
        for sheet in GOLDEN_SHEETS:
            source = read_sheet(sheet)
            for preset in cssformat.PRESETS:
                calls.append((source, preset, {}))
            calls.append((source, "expanded", {"merge_margin": True, "colour_notation": "name",
                                               "rule_sort_order": "kind", "line_endings": "crlf"}))
            calls.append((source + b"\n}", "compact", {}))

        def run(call):
            source, preset, settings = call
            try:
                return cssformat.format_bytes(source, preset, **settings)
            except cssformat.CssSyntaxError as error:
                return (error.line, error.column, error.message)

        alone = [run(call) for call in calls]
        threads = 8
        with ThreadPoolExecutor(max_workers=threads) as pool:
            rounds = list(pool.map(lambda shift: [run(call) for call in calls[shift:] + calls[:shift]],
                                   [index % len(calls) for index in range(threads * 4)]))
        for shift, results in zip(range(threads * 4), rounds):
            shift %= len(calls)
            self.assertEqual(results, alone[shift:] + alone[:shift])

    def test_other_threads_run_while_the_library_formats(self):
        # The call lets go of the interpreter, so a long format stops no other thread.
        sheet = "a.b > c:hover{color:#FF0000;margin:0 auto}\n" * 200000
        ticks = []
        during_call = []
        done = threading.Event()
        format_call = _native.format_call

        def counted_call(*arguments):
            before = len(ticks)
            result = format_call(*arguments)
            during_call.append(len(ticks) - before)
            return result

        def tick():
            while not done.is_set():
                ticks.append(1)
                done.wait(0.001)

        ticker = threading.Thread(target=tick)
        _native.format_call = counted_call
        ticker.start()
        try:
            cssformat.format(sheet)
        finally:
            _native.format_call = format_call
            done.set()
            ticker.join()
        self.assertGreater(during_call[0], 5)


if __name__ == "__main__":
    unittest.main()
