/*
 * Fills the IAT components with their fixed words and headlines. Both functions only assign to
 * public fields of a component that the caller has already added, so a second call leaves the same
 * content instead of doubling it. The scene builder calls them before it builds the screens that
 * use those components.
 */
#include "game/scenes/iat/IatContent.h"

#include "game/iat/IAPatternController.h"

namespace game::scenes::iat {

// Lists come in opposing pairs: male and female words with science and liberal arts, male and
// female names with career and family. Each list has eight different words, so neither side of a
// pair has more words than the other.
void SetWordLists(IAPatternController& controller) {
    controller.male = {"man", "boy", "father", "male", "grandpa", "husband", "son", "uncle"};
    controller.female = {"mother", "wife", "aunt", "woman", "girl", "female", "grandma", "daughter"};
    controller.science = {"astronomy", "math", "chemistry", "physics", "biology", "geology", "engineering", "computing"};
    controller.liberalArts = {"history", "arts", "humanities", "English", "philosophy", "music", "literature", "drama"};
    controller.maleNames = {"John", "Paul", "Mike", "Kevin", "Steve", "Greg", "Jeff", "Bill"};
    controller.femaleNames = {"Amy", "Joan", "Lisa", "Sarah", "Diana", "Kate", "Ann", "Donna"};
    controller.career = {"executive", "management", "professional", "corporation", "salary", "office", "business", "career"};
    controller.family = {"home", "parents", "children", "family", "cousins", "marriage", "wedding", "relatives"};
}

// Real achievements for the counter sets; the neutral set names no person at all.
void SetHeadlines(IatSetup& setup) {
    // Each entry is a short tag and then the headline. Six entries match the six cards that the
    // treatment screen builds, so a change in number has to be made in both places.
    setup.counterScience = {
        {"Science history", "Marie Curie is the first person to win two Nobel Prizes in science"},
        {"Space", "Katherine Johnson's maths guided astronauts to the Moon and back"},
        {"Medicine", "Tu Youyou wins a Nobel Prize for a malaria medicine that saves millions"},
        {"Physics", "Donna Strickland shares the Nobel Prize in Physics for her laser research"},
        {"Chemistry", "Jennifer Doudna and Emmanuelle Charpentier win the Nobel Prize for gene editing"},
        {"Computing", "Ada Lovelace wrote the first computer program, a century before computers"},
    };
    // Tags may repeat, as "Business" does three times here, so a tag can't serve as a key for its
    // headline.
    setup.counterCareer = {
        {"Business", "Mary Barra becomes the first woman to lead a major car maker"},
        {"Business", "Indra Nooyi leads PepsiCo, one of the world's largest food companies, for 12 years"},
        {"Banking", "Christine Lagarde becomes head of the European Central Bank"},
        {"Business", "Ursula Burns is the first Black woman to run one of America's 500 largest companies"},
        {"Sport", "Karren Brady runs a football club at 23, the youngest managing director in English football"},
        {"Technology", "Radia Perlman invents a way for computer networks to find their paths that is still used today"},
    };
    // Science and work news alternate, three of each, so this one set touches the subjects of both
    // variants.
    setup.neutral = {
        {"Science news", "Scientists map the ocean floor in more detail than ever before"},
        {"Work news", "A new bridge opens after three years of building work"},
        {"Science news", "Researchers find a new kind of frog in the rainforest"},
        {"Work news", "City trains will run every ten minutes from next month"},
        {"Science news", "Weather satellites help farmers plan their harvest"},
        {"Work news", "A town library stays open later on weekdays"},
    };
}

}  // namespace game::scenes::iat
