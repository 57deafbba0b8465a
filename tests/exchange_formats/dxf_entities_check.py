#!/usr/bin/python3
"""Every kind of DXF entity with edges, written by ezdxf for R12, R2000 and
R2018, alone and inside blocks inserted scaled, rotated, nested and as a
MINSERT array, flat, with the extrusion (0,0,-1) and tilted: imported by
korvane (--scale 1), exported back to DXF, and each line's ends held
against ezdxf's own flattening of the same entities (ezdxf.disassemble and
ezdxf.path): every imported end point on ezdxf's curve, and every point of
ezdxf's curve near an imported line.

Usage: dxf_entities_check.py KORVANE. Exit status 77 (skipped) without ezdxf."""
import math
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import ezdxf
    from ezdxf import disassemble, path
    from ezdxf.math import Vec3
    from ezdxf.render import MeshBuilder
except ImportError:
    print("python3-ezdxf is not installed: no DXF of another program to check against")
    sys.exit(77)

KORVANE = os.path.abspath(sys.argv[1])
FOLDER = tempfile.mkdtemp(prefix="korvane-dxf-")
# A frame line from corner to corner gives every model one size (6000 on
# its longest side), so the chords are within 6 of their curves.
FRAME = ((-3000, -3000, 0), (3000, 3000, 0))
TOLERANCE = 6.0
# ezdxf's flattening, and the rounding of the drawing's whole numbers.
FINE = 0.5
ROUNDING = math.sqrt(3) / 2


def add_kind(layout, kind, extrusion):
    """One entity of the kind in the layout, in the OCS of `extrusion` where it has one."""
    ocs = {"extrusion": extrusion}
    if kind == "ARC":
        layout.add_arc((300, 200, 40), 900, 30, 250, dxfattribs=ocs)
    elif kind == "CIRCLE":
        layout.add_circle((-200, 100, 60), 700, dxfattribs=ocs)
    elif kind == "ELLIPSE":
        layout.add_ellipse((100, -50, 30), major_axis=(800, 300, 0), ratio=0.4, dxfattribs={"extrusion": extrusion})
    elif kind == "PARTIAL ELLIPSE":
        layout.add_ellipse((100, -50, 30), major_axis=(800, 300, 0), ratio=0.4, start_param=0.5, end_param=4.0,
                           dxfattribs={"extrusion": extrusion})
    elif kind == "SPLINE":
        layout.add_spline(fit_points=None, dxfattribs={}).apply_construction_tool(
            ezdxf.math.BSpline([(0, 0, 0), (400, 900, 100), (900, -300, 200), (1400, 600, 0), (1800, 0, 300)], order=4))
    elif kind == "RATIONAL SPLINE":
        layout.add_rational_spline([(0, 0, 0), (500, 800, 0), (1000, -200, 100), (1500, 500, 0)], [1, 3, 0.5, 1],
                                   degree=3)
    elif kind == "LWPOLYLINE":
        layout.add_lwpolyline([(0, 0, 0, 0, 0.5), (800, 0, 0, 0, -1), (800, 600, 0, 0, 0), (0, 600, 0, 0, 1)],
                              format="xyseb", close=True, dxfattribs={"extrusion": extrusion, "elevation": 70})
    elif kind == "POLYLINE":
        p = layout.add_polyline2d([(0, 0), (700, 0), (700, 500), (100, 900)], close=True,
                                  dxfattribs={"extrusion": extrusion, "elevation": (0, 0, 55)})
        p.vertices[0].dxf.bulge = 0.7
        p.vertices[2].dxf.bulge = -0.4
    elif kind in ("SOLID", "TRACE"):
        add = layout.add_solid if kind == "SOLID" else layout.add_trace
        add([(0, 0, 20), (900, 100, 20), (100, 700, 20), (800, 800, 20)], dxfattribs=ocs)
    elif kind == "3DFACE":
        layout.add_3dface([(0, 0, 0), (900, 0, 100), (900, 700, 300), (0, 700, 200)])
    elif kind == "POLYFACE":
        p = layout.add_polyface()
        p.append_face([(0, 0, 0), (800, 0, 0), (800, 600, 100), (0, 600, 100)])
        p.append_face([(800, 0, 0), (1200, 300, 400), (800, 600, 100)])
    elif kind == "POLYMESH":
        m = layout.add_polymesh((3, 4))
        for i in range(3):
            for j in range(4):
                m.set_mesh_vertex((i, j), (i * 400, j * 300, (i * j) % 3 * 100))
    elif kind == "MESH":
        with layout.add_mesh().edit_data() as data:
            data.vertices = [(0, 0, 0), (800, 0, 0), (800, 600, 200), (0, 600, 200), (400, 300, 700)]
            data.faces = [(0, 1, 2, 3), (0, 1, 4), (2, 3, 4)]


# The kinds each version writes (LWPOLYLINE, ELLIPSE and SPLINE from R2000).
KINDS = {
    "R12": ["ARC", "CIRCLE", "POLYLINE", "SOLID", "TRACE", "3DFACE", "POLYFACE", "POLYMESH"],
    "R2000": ["ARC", "CIRCLE", "ELLIPSE", "PARTIAL ELLIPSE", "SPLINE", "RATIONAL SPLINE", "LWPOLYLINE", "POLYLINE",
              "SOLID", "3DFACE", "POLYFACE"],
}
KINDS["R2018"] = KINDS["R2000"] + ["MESH"]
EXTRUSIONS = {"flat": (0, 0, 1), "mirrored": (0, 0, -1), "tilted": (0.3, -0.5, 0.8)}


def placed(doc, kind, extrusion, placing):
    msp = doc.modelspace()
    if placing == "alone":
        add_kind(msp, kind, extrusion)
        return
    inner = doc.blocks.new("INNER", base_point=(50, -30, 10))
    add_kind(inner, kind, extrusion)
    if placing == "scaled":
        msp.add_blockref("INNER", (200, 100, 30), dxfattribs={"xscale": 0.5, "yscale": 1.5, "zscale": 2})
    elif placing == "rotated":
        msp.add_blockref("INNER", (200, 100, 30), dxfattribs={"rotation": 37, "extrusion": extrusion})
    elif placing == "nested":
        # Scaled alike on every axis: ezdxf places a turned block inside a
        # block scaled unevenly by an INSERT of its own, which cannot hold
        # the shear such a placing makes (a CAD program shears it).
        outer = doc.blocks.new("OUTER", base_point=(10, 10, 0))
        outer.add_blockref("INNER", (100, 0, 0), dxfattribs={"rotation": 90, "xscale": 0.7, "yscale": 0.7,
                                                             "zscale": 0.7})
        msp.add_blockref("OUTER", (-400, 200, 0), dxfattribs={"rotation": -20, "xscale": 1.2, "yscale": 1.2,
                                                                "zscale": 1.2, "extrusion": extrusion})
    elif placing == "array":
        msp.add_blockref("INNER", (-2000, -2000, 0), dxfattribs={
            "rotation": 15, "xscale": 0.4, "yscale": 0.4, "row_count": 2, "column_count": 3,
            "row_spacing": 1500, "column_spacing": 1200})


def reference(doc):
    """Each entity's points as ezdxf flattens it, in world coordinates; a
    mesh's faces round their edges."""
    polylines = []
    for e in disassemble.recursive_decompose(doc.modelspace()):
        if e.dxftype() == "MESH" or (e.dxftype() == "POLYLINE" and (e.is_poly_face_mesh or e.is_polygon_mesh)):
            mesh = MeshBuilder.from_mesh(e) if e.dxftype() == "MESH" else MeshBuilder.from_polyface(e)
            for face in mesh.faces_as_vertices():
                polylines.append(list(face) + [face[0]])
            continue
        p = path.make_path(e)
        points = list(p.flattening(FINE))
        if len(points) >= 2:
            polylines.append(points)
    return polylines


def distance_to_segment(p, a, b):
    ab = b - a
    length2 = ab.dot(ab)
    t = 0 if length2 == 0 else max(0.0, min(1.0, (p - a).dot(ab) / length2))
    return (a + ab * t - p).magnitude


def distance_to_polylines(p, polylines):
    return min(distance_to_segment(p, a, b) for points in polylines for a, b in zip(points, points[1:]))


def imported(name):
    """The lines korvane makes of the file, read back through its DXF export."""
    run = subprocess.run([KORVANE, "import", name + ".dxf", "-o", name.upper()[:8] + ".KVN", "--scale", "1"],
                         cwd=FOLDER, capture_output=True, text=True)
    if run.returncode != 0:
        return None, run.stderr
    subprocess.run([KORVANE, "export", name.upper()[:8] + ".KVN", "-o", name + "-back.dxf", "--format", "dxf"],
                   cwd=FOLDER, check=True, capture_output=True)
    back = ezdxf.readfile(os.path.join(FOLDER, name + "-back.dxf"))
    return [(Vec3(l.dxf.start), Vec3(l.dxf.end)) for l in back.modelspace().query("LINE")], run.stderr


def frame_only(a, b):
    return {tuple(a), tuple(b)} == {tuple(Vec3(p)) for p in FRAME}


failures = []
count = 0
for version, kinds in KINDS.items():
    for kind in kinds:
        for ext_name, extrusion in EXTRUSIONS.items():
            for placing in ["alone", "scaled", "rotated", "nested", "array"]:
                count += 1
                case = f"{version} {kind} {ext_name} {placing}"
                name = f"case{count}"
                doc = ezdxf.new(version)
                doc.modelspace().add_line(*FRAME)
                placed(doc, kind, extrusion, placing)
                doc.saveas(os.path.join(FOLDER, name + ".dxf"))
                lines, err = imported(name)
                if lines is None:
                    failures.append(f"{case}: not imported: {err.strip()}")
                    continue
                polylines = reference(doc)
                ours = [l for l in lines if not frame_only(*l)]
                if not ours:
                    failures.append(f"{case}: no lines but the frame")
                    continue
                # Every imported end on ezdxf's curve: the chords' ends lie on it.
                worst_end = max(distance_to_polylines(p, polylines) for l in ours for p in l)
                # Every point of ezdxf's curve near an imported chord: nothing missing, nothing elsewhere.
                ours_as_polylines = [[a, b] for a, b in ours] + [[Vec3(FRAME[0]), Vec3(FRAME[1])]]
                worst_cover = max(distance_to_polylines(p, ours_as_polylines) for points in polylines for p in points)
                if worst_end > FINE + ROUNDING + 1e-6 or worst_cover > TOLERANCE + FINE + ROUNDING + 1e-6:
                    failures.append(f"{case}: an end {worst_end:.2f} off ezdxf's curve, ezdxf's curve "
                                    f"{worst_cover:.2f} off the lines")
shutil.rmtree(FOLDER)
print(f"{count} cases, {len(failures)} failed")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
