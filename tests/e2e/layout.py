"""What the end-to-end tests expect to see where, in one place: the controls' rectangles, the client
size and the caption as the form's layout file sets them, and the titles that the program gives its
message and itself."""

import os
import xml.etree.ElementTree as ElementTree

FORM_LAYOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "form",
                           "uKivrel.ui")

# The application's name, as the taskbar and the window class show it, and the window class.
APPLICATION = "Kivrel"
WM_CLASS = ("kivrel", APPLICATION)
# The information message's title.
MESSAGE_TITLE = "Informationen"


def _read(path):
    form = ElementTree.parse(path).getroot().find("widget")

    def rect(widget):
        box = widget.find("property[@name='geometry']/rect")
        return tuple(int(box.find(field).text) for field in ("x", "y", "width", "height"))

    caption = form.find("property[@name='windowTitle']/string").text
    controls = {widget.get("name"): rect(widget) for widget in form.findall("widget")}
    return rect(form)[2:], caption, controls


# The client area's size, the caption, and each control's rectangle in the client area by the
# control's name (such as "BitBtnErzeugen"), at 96 ppi.
CLIENT, CAPTION, CONTROLS = _read(FORM_LAYOUT)


def centre(name):
    """The middle of a control, in the client area."""
    x, y, width, height = CONTROLS[name]
    return x + width // 2, y + height // 2


# The information message's text, its lines broken by carriage returns as the program gives them.
MESSAGE_TEXT = (f"{CAPTION}\rDemonstrationsprogramm zum Kivrel-Sortieralgorithmus.\r\r"
                "Das Kivrel-Team, 2026\r\rDieses Programm ist Freeware.\r"
                "Es darf f\u00fcr private Zwecke frei kopiert\r"
                "und unver\u00e4ndert weitergegeben werden.\r\rKontakt: kivrel@example.org")
