#!/usr/bin/env python3
"""Writes the small export fixtures of testdata/ (run from the repository root).

Each fixture is built from a list of records, so that every daily figure it
gives can be read off the lists below."""

WIDTH = {"ISS": 31, "AGR": 6, "INT": 2, "BAR": 3}
OFFSETS = {
    "ISS": {"t": 0, "h": 1, "vent": 16, "raf": 18, "pluie": 26, "sol": 29, "uv": 30},
    "AGR": {"t1": 0, "t2": 1, "t3": 2, "t4": 3, "m1": 4, "m2": 5},
    "INT": {"tin": 0, "hin": 1},
    "BAR": {"mer": 0, "abs": 2},
}


def export(stations, records, eol="\r\n"):
    """stations: [(name, id)]; records: [(timestamp, [dict per station])]."""
    head = ["Date"]
    cols = []
    for name, ident in stations:
        kind = name[:3]
        cols.append(len(head))
        run = [name, ident] + ["Filler %d" % k for k in range(WIDTH[kind] - 2)]
        head += run[:max(WIDTH[kind], 2)]
    lines = [";".join(head)]
    lines += ["Units;-;-", "", "Station export", "", "Period", ";;"]
    for stamp, values in records:
        fields = [stamp] + ["x"] * (len(head) - 1)
        for (name, _), col, v in zip(stations, cols, values):
            kind = name[:3]
            for key, off in OFFSETS[kind].items():
                fields[col + off] = v.get(key, "----")
        lines.append(";".join(fields))
    return eol.join(lines) + eol


def day(date, times, **series):
    out = []
    for k, t in enumerate(times):
        out.append(("%s %s" % (date, t), {key: vals[k] for key, vals in series.items() if vals[k] is not None}))
    return out


def iss_116(date="15/03/2024"):
    times = ["00:00", "03:00", "05:20", "06:40", "09:00", "12:00", "13:35", "13:40", "14:55", "15:10", "18:00", "21:00", "23:50"]
    return day(date, times,
               t=["1.0", "0.5", "-1.0", "-2.25", "4.0", "9.0", "10.0", "11.0", "12.0", "12.35", "8.0", "3.0", "-2.25"],
               h=["90", "92", "97", "95", "80", "65", "60", "55", "48", "50", "70", "85", "97"],
               vent=["2.0", "3.0", "3.0", "4.0", "6.0", "8.0", "12.9", "10.0", "8.0", "7.0", "4.0", "2.0", "12.9"],
               raf=["5.0", "6.0", "6.0", "8.0", "15.0", "20.0", "30.0", "35.4", "20.0", "15.0", "9.0", "5.0", "35.4"],
               pluie=["0.0", "0.2", "0.2", "0.2", "0.2", "0.2", "0.2", "0.2", "0.2", "0.2", "0.2", "0.2", "0"],
               sol=["0", "0", "0", "20", "160", "320", "290", "280", "240", "230", "40", "0", "0"],
               uv=[None] * 13)


def agr_95(date="15/03/2024"):
    times = ["00:00", "06:00", "12:00", "18:00", "23:50"]
    return day(date, times,
               t1=["9.0", "8.4", "14.0", "16.75", "12.0"],
               t2=[None] * 5,
               t3=["2.0", "-0.04", "5.0", "10", "3.0"],
               t4=["8.0", "7.25", "9.0", "11.35", "9.5"],
               m1=["13", "12", "14.9", "14", "13.5"],
               m2=[None] * 5)


def full_day(date, kinds):
    """A day on which every catalogued reading is present."""
    times = ["00:00", "12:00"]
    values = {
        "ISS": dict(t=["1.0", "2.0"], h=["50", "60"], vent=["1.0", "2.0"], raf=["3.0", "4.0"],
                    pluie=["0.0", "0.2"], sol=["100", "200"], uv=["1.0", "2.0"]),
        "AGR": dict(t1=["1.0", "2.0"], t2=["1.0", "2.0"], t3=["1.0", "2.0"], t4=["1.0", "2.0"],
                    m1=["10", "20"], m2=["10", "20"]),
    }
    out = []
    for k, t in enumerate(times):
        out.append(("%s %s" % (date, t), [{key: vals[k] for key, vals in values[kind].items()} for kind in kinds]))
    return out


def merge(*days):
    """Records of several stations that share their timestamps."""
    out = []
    for recs in zip(*days):
        out.append((recs[0][0], [r[1] for r in recs]))
    return out


def exemple_844():
    d1 = day("01/03/2024", ["00:00", "03:00", "06:30", "06:45", "09:00", "12:00", "15:10", "15:20", "18:00", "21:00", "23:55"],
             t=["5.0", "4.1", "3.5", "3.2", "8.0", "12.5", "14.8", "14.0", "10.0", "7.0", "6.0"],
             h=["90", "94", "96", "95", "80", "60", "50", "48", "70", "85", "90"],
             pluie=["0.0", "0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.6", "2.0", "2.2", "2.4"],
             sol=["0", "0", "0", "10", "230", "390", "280", "170", "45", "0", "0"],
             tin=["20.0", "19.5", "19.8", "20.5", "21.0", "20.7", "20.1", "20.0", "19.9", "19.7", "19.6"])
    d2 = day("02/03/2024", ["00:05", "03:00", "07:00", "07:05", "09:00", "12:00", "14:35", "14:40", "18:00", "21:00", "23:55"],
             t=["7.0", "6.2", "5.5", "5.1", "9.0", "13.0", "16.0", "16.3", "12.0", "9.0", "8.0"],
             h=["88", "90", "94", "93", "80", "60", "52", "53", "70", "85", "90"],
             pluie=["0.0"] * 11,
             sol=["0", "0", "0", "10", "300", "540", "370", "240", "60", "0", "0"],
             uv=[None, None, None, "0.5", "1.2", "2.0", "1.5", "1.1", "0.2", None, None],
             tin=["20.0", "19.8", "20.2", "20.5", "21.0", "21.4", "21.1", "21.0", "20.6", "20.3", "20.1"])
    recs = []
    for stamp, v in d1 + d2:
        iss = {k: v[k] for k in v if k != "tin"}
        recs.append((stamp, [iss, {"tin": v["tin"]}]))
    return export([("ISS Jardin", "1"), ("INT Salon", "2")], recs)


def exemple():
    """The bundled sample: three days, one station of each kind, hourly records;
    the ISS has no UV sensor, the AGR only two temperatures and one moisture."""
    import math
    recs = []
    for d in range(1, 4):
        for hour in range(24):
            for minute in (0, 30):
                x = (hour + minute / 60.0 - 15) / 24.0 * 2 * math.pi
                sun = max(0.0, math.sin((hour + minute / 60.0 - 6) / 12.0 * math.pi))
                stamp = "%02d/01/2025 %02d:%02d" % (d, hour, minute)
                iss = {"t": "%.1f" % (4 + d + 5 * math.cos(x)), "h": "%d" % (75 - 20 * math.cos(x)),
                       "vent": "%.1f" % (6 + 4 * sun + d), "raf": "%.1f" % (12 + 9 * sun + 2 * d),
                       "pluie": "%.1f" % (0.2 * (hour // 6) if d == 2 else 0.0), "sol": "%d" % (450 * sun)}
                agr = {"t1": "%.1f" % (6 + 2 * math.cos(x)), "t2": "%.1f" % (7 + math.cos(x)),
                       "t3": "----", "t4": "----", "m1": "%d" % (20 + d + hour // 8), "m2": "----"}
                inn = {"tin": "%.1f" % (20 + 1.5 * math.cos(x)), "hin": "%d" % (45 + 5 * math.cos(x))}
                bar = {"mer": "%.1f" % (1013 + 3 * math.sin(x + d)), "abs": "%.1f" % (985 + 3 * math.sin(x + d))}
                recs.append((stamp, [iss, agr, inn, bar]))
    return export([("ISS Jardin", "101"), ("AGR Potager", "102"), ("INT Salon", "103"), ("BAR Maison", "104")], recs)


def main():
    files = {
        "testdata/exemple.txt": exemple(),
        "testdata/iss-116.txt": export([("ISS", "1")], [(s, [v]) for s, v in iss_116()] +
                                       [(s, v) for s, v in full_day("16/03/2024", ["ISS"])]),
        "testdata/agr-95.txt": export([("AGR", "7")], [(s, [v]) for s, v in agr_95()] +
                                      [(s, v) for s, v in full_day("16/03/2024", ["AGR"])]),
        "testdata/iss-agr-200.txt": export([("ISS", "1"), ("AGR", "7")],
                                           merge(iss_116(), agr_95() + [agr_95()[-1]] * 8) +
                                           full_day("16/03/2024", ["ISS", "AGR"])),
        "testdata/exemple-844.txt": exemple_844(),
    }
    for path, text in files.items():
        with open(path, "w", newline="") as f:
            f.write(text)


if __name__ == "__main__":
    main()
