#include "server/dashboard/pages/ClassPageScript.h"

namespace server {

const std::string_view CLASS_PAGE_SCRIPT = R"(
"use strict";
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
