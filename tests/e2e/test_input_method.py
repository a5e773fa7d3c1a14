"""The input method is the user's choice: the program, having no text input, loads none of Qt's
input-method plugins by itself, and loads the one the user has chosen with QT_IM_MODULE."""

import os

import pytest

from kivrel import Program, check

PLUGINS = "/platforminputcontexts/"

# The user's setting of QT_IM_MODULE (None: not set), and the plugin the program must then load.
CASES = [
    (None, None),
    ("compose", "libcomposeplatforminputcontextplugin.so"),
]


def input_method_plugins(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return {os.path.basename(line.split()[-1]) for line in maps if PLUGINS in line}


@pytest.mark.parametrize(("setting", "plugin"), CASES,
                         ids=[f"QT_IM_MODULE {setting or 'not set'}" for setting, _ in CASES])
def test_the_input_method_is_the_users(setting, plugin):
    env = {k: v for k, v in os.environ.items() if k != "QT_IM_MODULE"}
    if setting is not None:
        env["QT_IM_MODULE"] = setting
    with Program(env=env) as program:
        loaded = input_method_plugins(program.pid)
    expected = {plugin} if plugin else set()
    check(loaded == expected, f"input-method plugins {sorted(loaded)}, expected {sorted(expected)}")
