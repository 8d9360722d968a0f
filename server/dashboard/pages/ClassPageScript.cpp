/*
 * Holds the browser script of a class page, which does two separate jobs. Where the page has a
 * student card, a search box above it hides the students whose nickname lacks the typed text,
 * ignoring case and outer spaces. Opening a student fetches that student's runs into a
 * placeholder.
 */
#include "server/dashboard/pages/ClassPageScript.h"

namespace server {

// While data-state is "loading" or "done", opening a student again fetches nothing; a failure
// empties it, so the next opening tries again. The status line is added to what the placeholder
// already holds, so that content survives a failure, while success replaces it all. A redirect
// counts as a failure, so no other page lands among the runs. The answer is inserted as markup and
// must arrive with its text escaped.
const std::string_view CLASS_PAGE_SCRIPT = R"(
"use strict";
// A box that finds students by nickname among the class's many.
const card = document.querySelector("#students .card");
if (card) {
  const label = document.createElement("label");
  label.className = "find-student";
  label.textContent = "Find a student ";
  const box = document.createElement("input");
  box.type = "search";
  box.id = "find-student";
  box.placeholder = "nickname";
  box.autocomplete = "off";
  label.append(box);
  const none = document.createElement("p");
  none.className = "empty";
  none.hidden = true;
  none.textContent = "No student's nickname holds that.";
  card.before(label);
  card.prepend(none);
  box.addEventListener("input", () => {
    const wanted = box.value.trim().toLowerCase();
    let shown = 0;
    for (const student of card.querySelectorAll("details.student")) {
      const nickname = student.querySelector(".nickname").textContent.toLowerCase();
      student.hidden = wanted !== "" && !nickname.includes(wanted);
      if (!student.hidden) ++shown;
    }
    none.hidden = shown > 0;
  });
}
for (const student of document.querySelectorAll("details[data-runs]")) {
  student.addEventListener("toggle", async () => {
    const place = student.querySelector(".runs-later");
    if (!student.open || !place || place.dataset.state === "loading" || place.dataset.state === "done") return;
    place.dataset.state = "loading";
    place.querySelector(".runs-status")?.remove();
    const status = document.createElement("p");
    status.className = "empty runs-status";
    status.setAttribute("role", "status");
    status.textContent = "Loading the runs…";
    place.prepend(status);
    try {
      const answer = await fetch(student.dataset.runs, { credentials: "same-origin", redirect: "error" });
      if (!answer.ok) throw new Error(String(answer.status));
      place.innerHTML = await answer.text();
      place.dataset.state = "done";
    } catch (error) {
      status.textContent = "These runs could not be loaded just now. Open them with the button, or try again.";
      place.dataset.state = "";
    }
  });
}
)";

}  // namespace server
