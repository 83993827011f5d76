/*
 * Turns the tallies of a report into text tables, CSV lines and an SVG chart. The three public
 * functions walk the report by skill and table index, so `ladders` and `challenges` need an entry
 * per skill, and each entry of `ladders` needs one per table. Small helpers turn single figures
 * into strings through Format, and the callers join these into rows, panels and lines. A win rate
 * without games is kept apart from a rate of zero: a dash in the text, an empty field in the CSV
 * and a gap in the chart.
 */
#include "app/SimulationReport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Crashyard {

namespace {

// printf into a string; the report is written in the C locale's numbers.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Cuts its result at 511 characters, as the last byte of the buffer is kept for the terminator.
// Text that can grow longer, such as the points of a chart line, is joined on outside this
// function.
std::string Format(const char* format, ...) {
    char buffer[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    return buffer;
}

// The cast makes the argument match %lld wherever std::int64_t is some other type than long long.
std::string Whole(std::int64_t number) {
    return Format("%lld", static_cast<long long>(number));
}

// WinRate gives 0 without games, so the count is checked first to keep "never played" apart from
// "never won".
std::string Percent(const ResultCount& count) {
    return count.Games() > 0 ? Format("%.1f%%", 100.0 * count.WinRate()) : "-";
}

// Turned into double before dividing, since whole numbers would drop the fraction: 1 of 8 gives
// 12.5%. The dash also avoids a division by zero.
std::string Share(std::int64_t part, std::int64_t whole) {
    return whole > 0
               ? Format("%.1f%%", 100.0 * static_cast<double>(part) / static_cast<double>(whole))
               : "-";
}

std::string SkillLine(const BatterSkill& skill) {
    return Format("%s: timing error %+.0f ± %.0f ms, reaction %.0f ± %.0f ms", skill.name.c_str(),
                  skill.errorMeanMs, skill.errorSdMs, skill.reactionMeanMs, skill.reactionSdMs);
}

// A row of a skill's table: a label, then a cell per bot table.
constexpr int LabelWidth = 16;
// ResultCells fills 5 + 1 + 5 + 1 + 5 + 1 + 7 = 25 characters, so this width leaves one space
// between neighbouring tables. Widening a column there means widening the cell here.
constexpr int CellWidth = 26;

// Both widths are minimums: a longer label or cell is not cut but pushes the rest of its row to
// the right.
std::string Row(const std::string& label, const std::vector<std::string>& cells) {
    std::string line = Format("%-*s", LabelWidth, label.c_str());
    for (const std::string& cell : cells) {
        line += Format("%*s", CellWidth, cell.c_str());
    }
    return line + "\n";
}

std::string ResultCells(const std::string& won, const std::string& drawn, const std::string& lost,
                        const std::string& rate) {
    return Format("%5s %5s %5s %7s", won.c_str(), drawn.c_str(), lost.c_str(), rate.c_str());
}

// The average is left out without bonus games, which would divide by zero. 4 games that paid 50
// coins read "4, 12.5 coins each".
std::string BonusGames(const SimulationTally& tally) {
    if (tally.bonusGames == 0) {
        return "0";
    }
    const double each =
        static_cast<double>(tally.bonusCoins) / static_cast<double>(tally.bonusGames);
    return Whole(tally.bonusGames) + Format(", %.1f coins each", each);
}

std::string SkillTable(const SimulationReport& report, std::size_t skill) {
    const std::vector<SimulationTally>& tables = report.ladders[skill];
    // Calls `cell` once per bot table with the table's index and tally, so a line of the report is
    // described by one function and its columns stay in the order of `report.tables`.
    auto row = [&](const std::string& label, auto cell) {
        std::vector<std::string> cells;
        for (std::size_t table = 0; table < tables.size(); ++table) {
            cells.push_back(cell(table, tables[table]));
        }
        return Row(label, cells);
    };
    std::string text = SkillLine(report.skills[skill]) + "\n";
    text += row("", [&](std::size_t table, const SimulationTally&) {
        return std::string(TableName(report.tables[table]));
    });
    text += row("round", [](std::size_t, const SimulationTally&) {
        return ResultCells("won", "drawn", "lost", "win");
    });
    for (std::size_t round = 0; round < SimulationTally::Rounds; ++round) {
        text += row(Whole(static_cast<std::int64_t>(round) + 1),
                    [round](std::size_t, const SimulationTally& tally) {
                        const ResultCount& count = tally.rounds[round];
                        return ResultCells(Whole(count.wins), Whole(count.draws),
                                           Whole(count.losses), Percent(count));
                    });
    }
    text += row("ladders", [](std::size_t, const SimulationTally& t) { return Whole(t.ladders); });
    text += row("champion", [](std::size_t, const SimulationTally& t) {
        return Share(t.champions, t.ladders);
    });
    text += row("bonus games", [](std::size_t, const SimulationTally& t) { return BonusGames(t); });
    text += row("coins per hour", [&](std::size_t, const SimulationTally& t) {
        return Format("%.0f", report.CoinsPerHour(t));
    });
    // The ball figures are given once per skill, so the tallies of its tables are summed first.
    SimulationTally all;
    for (const SimulationTally& tally : tables) {
        all += tally;
    }
    // "Hit" leaves out the perfect hits, and the misses are what remains: 100 balls with 30
    // perfect and 45 normal hits leave 25 missed or let by. The three shares therefore add up to
    // the whole, apart from rounding.
    text += "balls in ladder matches: " + Share(all.perfectHits, all.playerBalls) +
            " hit perfectly, " + Share(all.normalHits, all.playerBalls) + " hit, " +
            Share(all.playerBalls - all.perfectHits - all.normalHits, all.playerBalls) +
            " missed or let by, of " + Whole(all.playerBalls) + "\n";
    const ResultCount& challenge = report.challenges[skill].challenges;
    text += "challenge: " + Whole(challenge.wins) + " of " + Whole(challenge.Games()) + " won (" +
            Percent(challenge) + "), " + Whole(challenge.draws) + " drawn\n";
    return text;
}

// Gives the five columns from games to win_rate. The rate is a fraction here, not a percentage: 3
// wins in 8 games give 0.3750.
std::string CsvCounts(const ResultCount& count) {
    const std::string rate = count.Games() > 0 ? Format("%.4f", count.WinRate()) : "";
    return Whole(count.Games()) + "," + Whole(count.wins) + "," + Whole(count.draws) + "," +
           Whole(count.losses) + "," + rate;
}

// The chart: a panel per bot table, side by side, rounds across and the win rate up.
constexpr double PanelWidth = 300;
// Measured from the left edge of a panel: 50 for the percentages and 230 for the plot leave 20 of
// the panel's 300 free before the next one.
constexpr double PlotLeft = 50;
constexpr double PlotWidth = 230;
constexpr double PlotTop = 70;
constexpr double PlotHeight = 220;
// Clears the plot, which ends at 70 + 220 = 290, and the axis title 36 below that.
constexpr double LegendTop = 340;
constexpr double LegendRow = 20;
constexpr const char* SkillColors[] = {"#d62728", "#ff7f0e", "#2ca02c", "#1f77b4",
                                       "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// The colours repeat after the last one, so a ninth skill is drawn in the colour of the first.
const char* SkillColor(std::size_t skill) {
    return SkillColors[skill % (sizeof(SkillColors) / sizeof(SkillColors[0]))];
}

// Nine rounds have eight gaps between them, 230 / 8 = 28.75 each, so round 1 lies on the left edge
// of the plot and round 9 on the right.
double RoundX(double panelLeft, int round) {
    return panelLeft + PlotLeft + PlotWidth * (round - 1) / (SimulationTally::Rounds - 1);
}

// SVG counts y downwards, so the rate is turned over: 1.0 lies at 70, 0.5 at 180 and 0.0 at 290.
double RateY(double rate) {
    return PlotTop + PlotHeight * (1.0 - rate);
}

std::string PanelFrame(double left, const char* title) {
    std::string svg = Format(
        "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-weight=\"bold\">%s bots</text>\n",
        left + PlotLeft + PlotWidth / 2, PlotTop - 12, title);
    for (int tick = 0; tick <= 4; ++tick) {
        // Five grid lines, from 0% to 100% in steps of 25; the divisor has to be a double, or the
        // inner lines would all fall on 0%.
        const double y = RateY(tick / 4.0);
        svg += Format("<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#ddd\"/>\n",
                      left + PlotLeft, y, left + PlotLeft + PlotWidth, y);
        // A text's y is its baseline, so 4 more brings the middle of the figures level with the
        // line.
        svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%d%%</text>\n",
                      left + PlotLeft - 6, y + 4, tick * 25);
    }
    for (int round = 1; round <= SimulationTally::Rounds; ++round) {
        svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%d</text>\n",
                      RoundX(left, round), PlotTop + PlotHeight + 18, round);
    }
    svg += Format("<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">round</text>\n",
                  left + PlotLeft + PlotWidth / 2, PlotTop + PlotHeight + 36);
    // SVG paints in the order of the document, so the frame comes after the grid lines to cover
    // those at 0% and 100%.
    svg += Format(
        "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" "
        "stroke=\"#888\"/>\n",
        left + PlotLeft, PlotTop, PlotWidth, PlotHeight);
    return svg;
}

// The skill's win rate per round as a line, broken where no game reached a round.
std::string SkillLineChart(double left, const SimulationTally& tally, const char* color) {
    std::string svg;
    std::string points;
    // Writes the points gathered so far as one line and empties the list, so that the next point
    // starts a new line. Without points it does nothing, which lets several empty rounds follow
    // each other.
    auto flush = [&] {
        if (!points.empty()) {
            svg += Format("<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2\" points=\"",
                          color) +
                   points + "\"/>\n";
            points.clear();
        }
    };
    for (int round = 1; round <= SimulationTally::Rounds; ++round) {
        const ResultCount& count = tally.rounds[static_cast<std::size_t>(round - 1)];
        if (count.Games() == 0) {
            // With games in rounds 1 to 3 and 5 but none in round 4, the line ends at round 3 and
            // does not bridge the gap.
            flush();
            continue;
        }
        const double x = RoundX(left, round);
        const double y = RateY(count.WinRate());
        points += Format("%s%.1f,%.1f", points.empty() ? "" : " ", x, y);
        // The circle also marks a round that stands alone between gaps, where a line of a single
        // point would show nothing. Its title gives the counts behind the rate.
        svg += Format(
            "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3\" fill=\"%s\"><title>round %d: "
            "%lld won, %lld drawn, %lld lost</title></circle>\n",
            x, y, color, round, static_cast<long long>(count.wins),
            static_cast<long long>(count.draws), static_cast<long long>(count.losses));
    }
    // No gap follows the last run of rounds, so it has to be written here.
    flush();
    return svg;
}

}  // namespace

const char* TableName(Data::DataSetType table) {
    switch (table) {
        case Data::DataSetType::Easy:
            return "Easy";
        case Data::DataSetType::Normal:
            return "Normal";
        case Data::DataSetType::Advanced:
            return "Advanced";
    }
    // Reached only by a value outside the cases above, which is then named Normal.
    return "Normal";
}

// Unfinished games are in these counts too, so the sum can be larger than the wins, draws and
// losses together.
std::int64_t SimulationReport::Games() const {
    std::int64_t games = 0;
    for (std::size_t skill = 0; skill < skills.size(); ++skill) {
        for (const SimulationTally& tally : ladders[skill]) {
            games += tally.games;
        }
        games += challenges[skill].games;
    }
    return games;
}

// 360000 frames of 0.02 s are 7200 s, or 2 hours. Only ladder frames count, so a challenge tally
// gives 0.
double SimulationReport::PlayHours(const SimulationTally& tally) const {
    return static_cast<double>(tally.ladderFrames) * secondsPerFrame / 3600.0;
}

// Coins and frames both include bonus games, so the rate covers the same games above and below the
// line. Without play time it is 0.
double SimulationReport::CoinsPerHour(const SimulationTally& tally) const {
    const double hours = PlayHours(tally);
    return hours > 0.0 ? static_cast<double>(tally.ladderCoins) / hours : 0.0;
}

std::string FormatSimulationText(const SimulationReport& report) {
    std::string text =
        Format("Balance of %lld games, seed %llu\n", static_cast<long long>(report.Games()),
               static_cast<unsigned long long>(report.seed));
    text +=
        "Ladders from round 1, no rematches; a bonus game after won rounds 3 and 5. Coins per\n"
        "hour: what ladder matches and bonus games pay, over their time from the count-in to\n"
        "the end of the match (versus, result and menu screens and videos not counted).\n"
        "Champion: ladders whose final (round 8) was won. Challenges are taken between ladders.\n";
    for (std::size_t skill = 0; skill < report.skills.size(); ++skill) {
        text += "\n" + SkillTable(report, skill);
    }
    std::int64_t unfinished = 0;
    for (std::size_t skill = 0; skill < report.skills.size(); ++skill) {
        for (const SimulationTally& tally : report.ladders[skill]) {
            unfinished += tally.unfinishedGames;
        }
        unfinished += report.challenges[skill].unfinishedGames;
    }
    if (unfinished > 0) {
        text += Format("\n%lld games never ended and are left out\n",
                       static_cast<long long>(unfinished));
    }
    return text;
}

// Each line has to fill the header's 15 columns. Lines for a round or a challenge stop after
// win_rate, the eighth, and their seven closing commas stand for the seven empty fields.
std::string FormatSimulationCsv(const SimulationReport& report) {
    std::string csv =
        "skill,table,round,games,wins,draws,losses,win_rate,ladders,champions,champion_share,"
        "bonus_games,coins,play_seconds,coins_per_hour\n";
    for (std::size_t skill = 0; skill < report.skills.size(); ++skill) {
        const std::string& name = report.skills[skill].name;
        for (std::size_t table = 0; table < report.tables.size(); ++table) {
            const SimulationTally& tally = report.ladders[skill][table];
            const std::string prefix = name + "," + TableName(report.tables[table]) + ",";
            for (std::size_t round = 0; round < SimulationTally::Rounds; ++round) {
                csv += prefix + Whole(static_cast<std::int64_t>(round) + 1) + "," +
                       CsvCounts(tally.rounds[round]) + ",,,,,,,\n";
            }
            const std::string share = tally.ladders > 0
                                          ? Format("%.4f", static_cast<double>(tally.champions) /
                                                               static_cast<double>(tally.ladders))
                                          : "";
            csv += prefix;
            // The summary line has "all" in place of the round number, so a reader who sums the
            // rounds has to leave it out or count each game twice.
            csv += "all," + CsvCounts(tally.LadderResults());
            csv += "," + Whole(tally.ladders) + "," + Whole(tally.champions);
            csv += "," + share + "," + Whole(tally.bonusGames) + "," + Whole(tally.ladderCoins);
            csv += "," + Format("%.1f,%.1f", report.PlayHours(tally) * 3600.0,
                                report.CoinsPerHour(tally));
            csv += "\n";
        }
        // The empty field after "challenge" is the round, which these games don't have.
        csv += name + ",challenge,," + CsvCounts(report.challenges[skill].challenges) + ",,,,,,,\n";
    }
    return csv;
}

std::string FormatSimulationSvg(const SimulationReport& report) {
    // At least one panel wide, so the chart keeps a sensible size without tables. Three tables
    // give 3 * 300 + 20 = 920, and four skills a height of 340 + 80 + 10 = 430.
    const double width =
        PanelWidth * static_cast<double>(std::max<std::size_t>(1, report.tables.size())) + 20;
    const double height = LegendTop + LegendRow * static_cast<double>(report.skills.size()) + 10;
    std::string svg = Format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
        "viewBox=\"0 0 %.0f %.0f\" font-family=\"sans-serif\" font-size=\"12\">\n",
        width, height, width, height);
    svg += Format("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", width, height);
    svg += "<text x=\"10\" y=\"22\" font-size=\"15\">Win rate per ladder round</text>\n";
    for (std::size_t table = 0; table < report.tables.size(); ++table) {
        const double left = PanelWidth * static_cast<double>(table);
        svg += PanelFrame(left, TableName(report.tables[table]));
        for (std::size_t skill = 0; skill < report.skills.size(); ++skill) {
            // The colour depends on the skill's index alone, so a skill looks the same in each
            // panel and in the legend below.
            svg += SkillLineChart(left, report.ladders[skill][table], SkillColor(skill));
        }
    }
    for (std::size_t skill = 0; skill < report.skills.size(); ++skill) {
        const double y = LegendTop + LegendRow * static_cast<double>(skill);
        svg += Format(
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"2\"/>\n",
            PlotLeft, y, PlotLeft + 30, y, SkillColor(skill));
        // The sample line ends at 80 and the text starts at 88. The challenge has no rounds to
        // plot, so its win rate is given here.
        svg += Format("<text x=\"%.1f\" y=\"%.1f\">%s, challenge won %s</text>\n", PlotLeft + 38,
                      y + 4, report.skills[skill].name.c_str(),
                      Percent(report.challenges[skill].challenges).c_str());
    }
    return svg + "</svg>\n";
}

}  // namespace Crashyard
