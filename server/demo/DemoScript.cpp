/*
 * Makes the simulated students and writes the text script that plays each one through the app.
 * Students derives a student's traits from its index alone, and For turns those traits into
 * commands, one a line, through Line, Repeat and Search. The sections of a script depend on their
 * order: each starts on the screen where the one before left the app. Nothing is run here and no
 * state is kept between calls.
 */
#include "server/demo/DemoScript.h"

#include <fmt/format.h>

#include <random>

namespace server {
namespace {

constexpr const char* NICKNAMES[] = {"Ava", "Ben", "Cara", "Dev", "Eli", "Fay", "Gus", "Hana",
                                     "Ivo", "Jas", "Kit", "Lou", "Mo", "Nia", "Oli", "Pip"};

void Line(std::string& script, const std::string& line) {
    // The newline ends the command, so a text with a newline inside becomes several commands.
    script += line;
    script += '\n';
}

void Repeat(std::string& script, int times, const std::string& line) {
    // Each round adds the same text, so the trials of a block share their parameters. A text of
    // two commands repeated 6 times makes 12 script lines.
    for (int i = 0; i < times; ++i) Line(script, line);
}

// From the menu into a ready-made search, its trials answered, and back to the menu once both
// uploads have gone.
void Search(std::string& script, const char* button, const DemoStudent& student, double perSymbol) {
    // The app must stand at the menu here and is back there at the end, so searches can follow one
    // another. With a base of 520 ms and a slope of 20 ms, the repeated line reads "answer-search
    // 520 20.0 40.0 60".
    Line(script, "tap //mainPanel/experiment0");
    Line(script, "seconds 2");
    Line(script, fmt::format("tap //{}", button));
    Line(script, "seconds 0.5");
    Line(script, "tap //beginButton");
    // A target absent needs every symbol checked: about twice the slope of one present.
    Repeat(script, DemoScript::SEARCH_TRIALS,
           fmt::format("answer-search {:.0f} {:.1f} {:.1f} {:.0f}", student.baseMs, perSymbol, 2 * perSymbol,
                       DemoScript::TRIAL_NOISE_MS));
    Line(script, "wait-active //resultPanel");
    Line(script, "seconds 4");
    Line(script, "tap //backToMenu");
    Line(script, "seconds 2");
    Line(script, "expect-scene Menu");
}

}  // namespace

std::vector<DemoStudent> DemoScript::Students(int count) {
    std::vector<DemoStudent> students;
    for (int i = 0; i < count; ++i) {
        // Seeding by index makes student 3 the same in a class of 5 as in one of 50.
        std::mt19937 random(static_cast<unsigned>(1000 + i));
        // The distribution is made anew for each student because it may hold back a spare value,
        // which would otherwise leak into the next student's traits.
        std::normal_distribution<double> spread(0, 1);
        DemoStudent student;
        const int names = static_cast<int>(std::size(NICKNAMES));
        // The 16 names are used bare once and then numbered from 2: index 15 is Pip, index 16 is
        // Ava2 and index 32 is Ava3. Nicknames therefore stay distinct within a class.
        student.nickname = fmt::format("{}{}", NICKNAMES[i % names], i < names ? "" : std::to_string(i / names + 1));
        // Groups alternate, while the next line makes two students of three girls: indexes 0, 2, 3
        // and 5 are, 1 and 4 are not. The two patterns differ, so both groups get girls and boys.
        student.group.assign(1, i % 2 == 0 ? 'A' : 'B');
        student.girl = i % 3 != 1;
        // The draws below come from one generator in this order, so moving or adding one changes
        // the traits drawn after it. About two thirds of the students land between 470 and 570 ms
        // here.
        student.baseMs = 520 + 50 * spread(random);
        student.hardPerSymbolMs = 20 + 4 * spread(random);
        // Centred on zero, so about half of the students get a slightly negative slope.
        student.simplePerSymbolMs = 0.5 * spread(random);
        student.interferenceMs = 80 + 15 * spread(random);
        student.iatEffectMs = 100 + 25 * spread(random);
        // This seed goes to the app on its command line and is separate from the one that drew the
        // traits.
        student.seed = static_cast<unsigned>(7000 + i);
        students.push_back(student);
    }
    return students;
}

std::string DemoScript::For(const DemoStudent& student, const std::string& portalCode) {
    std::string script = fmt::format("# The demo class's student {}, written by mindlab-server demo-class.\n",
                                     student.nickname);
    for (const char* line : {"frames 3", "tap //questionYes"}) Line(script, line);
    // The class is joined first, with the code of the class record that the caller found or made.
    Line(script, fmt::format("type //classCodeInput {}", portalCode));
    for (const char* line : {"tap //classPanel//submitButton", "wait-active //classSuccess", "tap //classSuccessContinue",
                             "seconds 0.5"}) {
        Line(script, line);
    }
    Line(script, fmt::format("type //studentIdInput {}", student.nickname));
    for (const char* line : {"tap //playerPanel//submitButton", "wait-active //playerSuccess",
                             "tap //playerSuccessContinue", "seconds 3", "expect-scene Menu"}) {
        Line(script, line);
    }
    // The group, from the settings' profile page: the switch stands at A until it is tapped.
    for (const char* line : {"tap //settingsButton", "seconds 0.5", "tap //corvelButton", "seconds 0.3",
                             "tap //splitTestRow//editButton", "seconds 0.5"}) {
        Line(script, line);
    }
    // A student of group A submits the page with the switch untouched; a tap would move it to B.
    if (student.group == "B") Line(script, "tap //abSlider");
    for (const char* line : {"seconds 0.2", "tap //splitSubmit", "wait-active //splitSuccess",
                             "tap //splitSuccessContinue", "seconds 0.5", "tap //closeSettings", "seconds 0.5"}) {
        Line(script, line);
    }

    // Both searches share the student's base time and differ in the slope handed over, near 0 ms
    // here and near 20 ms in the next.
    Search(script, "simpleDefault", student, student.simplePerSymbolMs);
    Search(script, "hardDefault", student, student.hardPerSymbolMs);

    for (const char* line : {"tap //mainPanel/experiment1", "seconds 2", "expect-scene Stroop", "tap //startButton"}) {
        Line(script, line);
    }
    // A plain answer is put 100 ms above the base: a base of 520 and an interference of 80 give
    // "answer-stroop 620 80 60".
    Repeat(script, STROOP_TRIALS,
           fmt::format("answer-stroop {:.0f} {:.0f} {:.0f}", student.baseMs + 100, student.interferenceMs, TRIAL_NOISE_MS));
    for (const char* line : {"wait-active //resultPanel", "seconds 4", "tap //resultPanel/backToMenu", "seconds 2",
                             "expect-scene Menu"}) {
        Line(script, line);
    }

    for (const char* line : {"tap //mainPanel/experiment2", "seconds 2", "expect-scene IAT", "tap //scienceVariant",
                             "frames 2"}) {
        Line(script, line);
    }
    // The answer follows the trait set in Students, so a student gives the same one in each run.
    Line(script, student.girl ? "tap //genderGirl" : "tap //genderBoy");
    Line(script, "frames 2");
    // The headline strip, card by card, until its start button shows.
    Repeat(script, 6, "if-active //nextButton true tap //nextButton\nseconds 3.2");
    Line(script, "tap //startButton");
    Line(script, "frames 2");
    // Sorting starts 250 ms above the base: 520 with an effect of 100 gives "answer-iat 770 100
    // 220".
    Repeat(script, IAT_TRIALS,
           fmt::format("answer-iat {:.0f} {:.0f} {:.0f}", student.baseMs + 250, student.iatEffectMs, IAT_NOISE_MS));
    // No tap back to the menu follows this last game; the script ends on the wait.
    Line(script, "seconds 6");
    return script;
}

}  // namespace server
