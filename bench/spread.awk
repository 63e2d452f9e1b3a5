# Merges the tables of several bench/run.sh runs into the first one, adding
# beside each ratio the lowest and the highest ratio of all the runs.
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
        low = ""; high = ""
        for (f = 1; f <= file_count; f++) {
            value = ratio_of(line[files[f], row])
            if (value == "")
                continue
            if (low == "" || value < low) low = value
            if (high == "" || value > high) high = value
        }
        spread = (low == "") ? "-" : sprintf("%.2fx-%.2fx", low, high)
        print text " " spread " |"
    }
}
