/*
 * Cuts the built-in help text into numbered nodes and gathers the viewer's own pages from it. The
 * set of wanted numbers grows along the links until a pass adds nothing, and the chosen nodes are
 * then joined in the order they stand in the bundled text. The result is built on the first call
 * and shared by later ones.
 */
#include "viewer/info/infoparts.h"

#include <cstdlib>
#include <set>

// The bundled help, built in (embed.cmake writes it into the build folder).
extern const unsigned char info_bundled_help[];
extern const std::size_t info_bundled_help_size;

namespace {

struct bundled_node {
    std::uint16_t number = 0;
    std::string text; // header to terminator, each line with its newline
    std::vector<std::uint16_t> targets;
};

bool header_number(std::string_view line, std::uint16_t* number) {
    if (line.size() < 2 || line[0] != '^' || line[1] < '0' || line[1] > '9')
        return false;
    // Reads up to six digits, enough to refuse "^110000" rather than take it for 11000, and few
    // enough that the conversion cannot overflow.
    long value = std::atol(std::string(line.substr(1, 6)).c_str());
    if (value > 65535)
        return false;
    *number = static_cast<std::uint16_t>(value);
    return true;
}

std::vector<bundled_node> bundled_nodes(std::string_view text) {
    std::vector<bundled_node> nodes;
    // Points into the vector, which is sound because a node is added only while none is open.
    bundled_node* open = nullptr;
    bool in_links = false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t eol = text.find('\n', at);
        eol = eol == std::string_view::npos ? text.size() : eol + 1;
        std::string_view line = text.substr(at, eol - at);
        at = eol;
        std::string_view bare = line.substr(0, line.size() - (line.back() == '\n' ? 1 : 0));
        std::uint16_t number = 0;
        if (open == nullptr) {
            if (header_number(bare, &number)) {
                nodes.push_back({number, std::string(line), {}});
                open = &nodes.back();
                in_links = true;
            }
            continue;
        }
        open->text.append(line);
        // A '!' line and the target line after it are taken as a pair, so the target never reaches
        // the tests below.
        if (in_links && !bare.empty() && bare[0] == '!') {
            std::size_t eol2 = text.find('\n', at);
            eol2 = eol2 == std::string_view::npos ? text.size() : eol2 + 1;
            std::string_view target = text.substr(at, eol2 - at);
            open->text.append(target);
            open->targets.push_back(static_cast<std::uint16_t>(std::atol(std::string(target).c_str())));
            at = eol2;
            continue;
        }
        // The first line that is neither a link pair nor starts with '^' ends the links for good;
        // a later '!' is ordinary text.
        in_links = in_links && !bare.empty() && bare[0] == '^';
        if (bare == "#")
            open = nullptr;
    }
    return nodes;
}

info_viewerpages viewer_pages() {
    std::vector<bundled_node> nodes =
        bundled_nodes(std::string_view(reinterpret_cast<const char*>(info_bundled_help), info_bundled_help_size));
    // The viewer's help (11000, F1) and keys (12000), and every page a link from them reaches.
    std::set<std::uint16_t> wanted = {11000, 12000};
    // Repeated because a link may lead to a node that stands earlier in the text. It ends, since
    // another pass needs a new number and there are at most 65536.
    for (bool grew = true; grew;) {
        grew = false;
        for (const bundled_node& node : nodes)
            if (wanted.count(node.number) > 0)
                for (std::uint16_t target : node.targets)
                    grew = target > 5 && target != 9999 && wanted.insert(target).second ? true : grew;
    }
    info_viewerpages pages;
    std::set<std::uint16_t> copied;
    for (const bundled_node& node : nodes) {
        // When a number occurs twice, only its first node is copied, so the numbers match the
        // copied nodes one to one.
        if (wanted.count(node.number) == 0 || !copied.insert(node.number).second)
            continue;
        pages.text += node.text;
        pages.numbers.push_back(node.number);
    }
    return pages;
}

} // namespace

const info_viewerpages& info_viewerhelp() {
    static const info_viewerpages pages = viewer_pages();
    return pages;
}
