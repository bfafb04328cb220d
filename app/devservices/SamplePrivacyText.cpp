/*
 * Hands out one complete HTML page that is compiled into the program, so serving it needs no file
 * on disk. The single method builds the string on its first call and gives every caller a
 * reference to that same object. The page uses plain head, title, paragraph and bold markup, with
 * no style sheet, script or image to fetch, so it stands alone once sent.
 */
#include "SamplePrivacyText.h"

// The string is a function-local static, not a namespace-level one. It is built when first asked
// for, so even another static initialiser can call this without depending on start-up order, and
// the language makes the first call from several threads at once build it only once. Later calls
// do no work. The reference stays valid until the program's statics are destroyed.
const std::string& SamplePrivacyText::html() {
    // A raw literal keeps quotes and line breaks exactly as typed, so the markup needs no escapes,
    // but a comment or an indent added inside it becomes part of the page. A closing parenthesis
    // directly followed by a double quote would end the literal early. The doctype sits right
    // after the opening parenthesis so that no blank line comes before it. The text is plain ASCII
    // and names no character set: keep it so, and its byte count equals its character count.
    static const std::string text = R"(<!DOCTYPE html>
<html>
<head><title>Pizza Chef Privacy Policy</title></head>
<body>
<p align="center"><b>Pizza Chef Privacy Policy</b></p>
<p>Last updated: 15 January 2024</p>
<p>Pizza Chef is a cooking game for children. You roll out the dough, spread the sauce, add the toppings you like
and bake a pizza in the oven. We made this game for young players, and we take their privacy seriously. This page
explains, in plain words, what information the game uses, why it uses it, and the choices you and your family
have.</p>
<p><b>1. Who we are</b></p>
<p>Pizza Chef is made by a small studio that makes games for children. When this policy says "we" or "us", it means
that studio. If you have a question about this policy, a grown-up can write to us at privacy@pizzachef.example.com
and we will answer as soon as we can.</p>
<p><b>2. Information we do not collect</b></p>
<p>The game does not ask for your name, your address, your e-mail address, your telephone number or a photo of you.
There is no chat, no friend list and no way to send messages to other players. The pizzas you make stay on your
device. We do not sell any information about you to anybody.</p>
<p><b>3. Information the game keeps on your device</b></p>
<p>To work properly, the game saves a few things on the device itself: the language you chose, whether the music
is on, how loud it is, and the answers you gave on the first screens (your age and the choice about ads). These
settings stay on your device and are removed when you delete the game.</p>
<p><b>4. Your age</b></p>
<p>When the game starts for the first time it asks for your age or the year you were born. We ask so that we can
treat every player the right way. If you are younger than 13, the game turns on extra protection for children: it
asks only for ads that are suitable for children, it does not allow ads that are chosen based on your interests,
and it asks a grown-up to solve a small sum before any ad setting can be changed.</p>
<p><b>5. Ads</b></p>
<p>Pizza Chef is free to play because it shows ads. The ads come from an advertising partner. Each ad request
tells the partner which kind of ads are allowed: for young players, only ads rated for a general audience and no
ads based on interests. For older players who agree, the partner may use an advertising identifier of the device
to show ads that fit their interests better. If you say no, you still see ads, but they are not chosen for you.
You can change your answer at any time with the consent button in the settings menu.</p>
<p><b>6. Our other games</b></p>
<p>The game can show a list of our other games and a small banner with some of them. To choose which games to show
and to count how often they are seen and tapped, the game sends a short message to our game service. This message
holds the name of this game, the list of our games that are already on the device, and, only if you agreed to ads
based on interests, the advertising identifier of the device. Without that agreement, no identifier is sent.
Tapping a game opens its page in the app store; nothing is bought inside Pizza Chef.</p>
<p><b>7. The consent service</b></p>
<p>The first screens of the game come from our consent service. When you finish them, the game tells the service
the answers you gave, such as your age group and whether ads may be based on interests, so that the same rules
apply next time. The service keeps these answers only as long as it needs them to apply your choice.</p>
<p><b>8. Children and parents</b></p>
<p>We follow the rules that protect children online. We do not knowingly collect personal information from
children under 13. If you are a parent and you think your child has given us information, please write to us and
we will delete it. Parents can also stop all data collection at once by deleting the game from the device.</p>
<p><b>9. Players in the European Union</b></p>
<p>If you live in the European Union, you have the right to ask what information we hold about you, to have it
corrected or deleted, and to take back your consent at any time. Players younger than 16 are treated as children
for these rules, and their grown-ups decide for them.</p>
<p><b>10. Keeping information safe</b></p>
<p>Messages between the game and our services travel over encrypted connections. We keep only what we need, for
as short a time as we can, and we let only the people who run the services look at it.</p>
<p><b>11. Changes to this policy</b></p>
<p>If we change this policy, we will put the new version here and change the date at the top. If a change is
important, the game will ask for your choices again.</p>
<p><b>12. Contact</b></p>
<p>Questions, requests or worries? A grown-up can write to privacy@pizzachef.example.com. Thank you for playing
Pizza Chef, and happy baking!</p>
</body>
</html>
)";
    // Returned by reference, so handing out the page copies nothing here; a caller that wants to
    // alter the text must take its own copy.
    return text;
}
