# Merges the tables of several bench/run.sh runs into the first one, adding
# beside each ratio the lowest and the highest ratio of all the runs, and
# their median, by which a goal is judged.
#   awk -f spread.awk table1.md table2.md ...
BEGIN { FS = " \\| " }

# A table row's ratio, the fourth cell, as a number ("" when it has none).
function ratio_of(line,    cells) {
    split(line, cells, " \\| ")
    if (cells[4] !~ /^[0-9.]+x/)
        return ""
    return cells[4] + 0
}

{
    row = FNR
    line[FILENAME, row] = $0
    if (FNR == 1)
        files[++file_count] = FILENAME
    rows[FILENAME] = FNR
}

END {
    first = files[1]
    for (row = 1; row <= rows[first]; row++) {
        text = line[first, row]
        if (text ~ /^\| Measure/) {
            print text " Spread of " file_count " runs |"
            continue
        }
        if (text ~ /^\|---/) {
            print text "---|"
            continue
        }
        if (text !~ /^\|/) {
            print text
            continue
        }
        count = 0
        for (f = 1; f <= file_count; f++) {
            value = ratio_of(line[files[f], row])
            if (value == "")
                continue
            # Kept in order as they come: a handful of runs.
            for (at = ++count; at > 1 && sorted[at - 1] > value; at--)
                sorted[at] = sorted[at - 1]
            sorted[at] = value
        }
        if (count == 0)
            spread = "-"
        else {
            middle = count % 2 ? sorted[(count + 1) / 2] : (sorted[count / 2] + sorted[count / 2 + 1]) / 2
            spread = sprintf("%.2fx-%.2fx, median %.2fx", sorted[1], sorted[count], middle)
        }
        print text " " spread " |"
    }
}
