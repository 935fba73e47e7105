"""The figure table: what the figure scenario draws, cell by cell, on both
sides, and how the two saved files are compared.

The image is 480 x 360, white, split into cells of 80 x 60. Each figure is
drawn inside its own cell with a margin wide enough for a width-5 pen, so a
figure's pixels can be compared on their own. The figures come in groups that
share one pen and brush, set up through the pen and brush dialog before the
group; the first group uses the start-up pen and the New dialog's brush.
"""

CELL_WIDTH, CELL_HEIGHT = 80, 60
COLUMNS, ROWS = 6, 6
IMAGE_SIZE = (CELL_WIDTH * COLUMNS, CELL_HEIGHT * ROWS)

# Tools menu positions.
TOOLS = {"pencil": 2, "line": 3, "rectangle": 4, "ellipse": 5, "circle": 6}

# Where each tool's drag goes inside a cell: press, the pencil's corners, release.
STROKES = {
    "pencil": [(10, 10), (30, 44), (52, 15), (70, 47)],
    "line": [(10, 12), (69, 47)],
    "rectangle": [(10, 10), (70, 50)],
    "ellipse": [(9, 8), (70, 51)],
    # Centre (40, 30), point 15 right and 14 down: radius round(20.5...) = 21.
    "circle": [(40, 30), (55, 44)],
}

# Pen style radio buttons of the Pen page: (x, y) in the page's dialog units.
PEN_STYLES = {"PS_SOLID": (20, 20), "PS_NULL": (20, 40), "PS_DOT": (20, 60),
              "PS_DASHDOTDOT": (80, 20), "PS_DASHDOT": (80, 39), "PS_DASH": (80, 60)}
# Brush style radio buttons of the Brush page.
BRUSH_STYLES = {"BS_SOLID": (20, 20), "BS_NULL": (20, 40), "BS_HATCHED": (20, 60), "BS_PATTERN": (75, 20)}
# The hatch list's entries, in its order.
HATCHES = ["HS_BDIAGONAL", "HS_CROSS", "HS_DIAGCROSS", "HS_FDIAGONAL", "HS_HORIZONTAL", "HS_VERTICAL"]


def _groups():
    """(settings for the dialog or None, [tools]) in drawing order."""
    yield None, ["pencil", "line", "rectangle", "ellipse", "circle"]
    for style in ("PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT"):
        yield {"pen": style, "label": style}, ["line", "rectangle", "ellipse"]
    for width in (3, 5):
        yield {"pen": "PS_SOLID", "width": width, "label": f"width {width}"}, ["line", "rectangle", "ellipse", "circle"]
    for index, hatch in enumerate(HATCHES):
        tools = ["rectangle", "ellipse"] if hatch == "HS_DIAGCROSS" else ["rectangle"]
        yield {"pen": "PS_NULL", "width": 1, "brush": "BS_HATCHED", "hatch": index, "colour": (0, 0, 255),
               "label": f"null pen, {hatch}"}, tools
    yield {"pen": "PS_SOLID", "brush": "BS_PATTERN", "pattern": True, "label": "pattern brush"}, ["rectangle", "ellipse"]


def _table():
    figures = []
    for settings, tools in _groups():
        label = settings["label"] if settings else "solid 1"
        for tool in tools:
            index = len(figures)
            figures.append({"name": f"{tool}, {label}", "tool": tool, "settings": settings,
                            "cell": ((index % COLUMNS) * CELL_WIDTH, (index // COLUMNS) * CELL_HEIGHT)})
    # An empty cell: the New dialog's fill, as the blit to the screen showed it.
    index = len(figures)
    figures.append({"name": "background fill", "tool": None, "settings": None,
                    "cell": ((index % COLUMNS) * CELL_WIDTH, (index // COLUMNS) * CELL_HEIGHT)})
    assert len(figures) <= COLUMNS * ROWS
    return figures


FIGURES = _table()

# Figures that differ today, each with the reason; reported, not
# failed. Keep this short: a figure leaves the list as soon as it matches.
EXPECTED_DIFFERENCES = {
}
