#include "dialog/dbparts.h"
#include "dialog/dialog.h"
#include "list/list.h"
#include "screen/screen.h"

namespace {

// A node for question i, or null when its type keeps no answer. *failed is set when
// memory ran out.
answer_node* store_one(void* q, std::uint8_t i, bool* failed) {
    const std::uint8_t type = db_qtype(q);
    if (type != FILL_IN && type != FILL_IN_LIST && type != MULTI_CHOICE && type != RADIO && type != LIST_QUESTION) {
        return nullptr;
    }
    auto* node = static_cast<answer_node*>(wn_malloc(sizeof(answer_node)));
    if (node == nullptr) {
        *failed = true;
        return nullptr;
    }
    *node = answer_node{.type = type, .question = i};
    switch (type) {
    case FILL_IN:
    case FILL_IN_LIST: {
        const char* answer = type == FILL_IN ? static_cast<fill_in*>(q)->answer : static_cast<fill_in_list*>(q)->answer;
        node->saved.text = db_strdup(answer);
        *failed = answer != nullptr && node->saved.text == nullptr;
        break;
    }
    case MULTI_CHOICE: node->saved.offset = static_cast<multi_choice*>(q)->response_offset; break;
    case RADIO: node->saved.state = static_cast<radio*>(q)->state; break;
    default:
        node->saved.list = nullptr;
        if (list_rec* list = static_cast<list_question*>(q)->list_ptr) {
            lst_storeanswers(list, &node->saved.list);
        }
        break;
    }
    return node;
}

// What a node owns, without giving it back.
void free_node(answer_node* node) {
    if (node->type == FILL_IN || node->type == FILL_IN_LIST) {
        db_free(node->saved.text);
    } else if (node->type == LIST_QUESTION) {
        lst_freestorage(&node->saved.list);
    }
    wn_free(node);
}

// The node's answer back into its question, which takes over a stored text. A question
// that is no longer there, or no longer of the node's type, takes nothing.
void restore_one(dialog_box* db, answer_node* node) {
    void* q = db_question(db, node->question);
    if (q == nullptr || db_qtype(q) != node->type) {
        free_node(node);
        return;
    }
    switch (node->type) {
    case FILL_IN:
        db_free(static_cast<fill_in*>(q)->answer);
        static_cast<fill_in*>(q)->answer = node->saved.text;
        break;
    case FILL_IN_LIST:
        db_free(static_cast<fill_in_list*>(q)->answer);
        static_cast<fill_in_list*>(q)->answer = node->saved.text;
        break;
    case MULTI_CHOICE: static_cast<multi_choice*>(q)->response_offset = node->saved.offset; break;
    case RADIO: static_cast<radio*>(q)->state = node->saved.state; break;
    default:
        if (list_rec* list = static_cast<list_question*>(q)->list_ptr) {
            lst_restoreanswers(list, &node->saved.list);
        }
        lst_freestorage(&node->saved.list);
        break;
    }
    wn_free(node);
}

} // namespace

// A nested STORE keeps the older copy. When memory runs out part-way, what was stored is
// freed again: a restore of half the answers would be worse than none.
std::int16_t db_storeanswers(dialog_box* db, answer_node** head) {
    if (db == nullptr || head == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_STOREANSWERS);
        return DB_NULL_POINTER;
    }
    if (*head != nullptr) {
        return 0;
    }
    const std::uint8_t n = db_count(db);
    bool failed = false;
    for (std::uint8_t i = 0; i < n && !failed; ++i) {
        if (answer_node* node = store_one(db->questions[i], i, &failed)) {
            node->next = *head;
            *head = node;
        }
    }
    if (failed) {
        db_freestorage(db, head);
        return DB_OUT_OF_MEMORY;
    }
    return 0;
}

std::int16_t db_restoreanswers(dialog_box* db, answer_node** head) {
    if (db == nullptr || head == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_RESTOREANSWERS);
        return DB_NULL_POINTER;
    }
    while (answer_node* node = *head) {
        *head = node->next;
        restore_one(db, node);
    }
    return 0;
}

std::int16_t db_freestorage(dialog_box* db, answer_node** head) {
    if (db == nullptr || head == nullptr) {
        db_errorhandler(DB_NULL_POINTER, DB_NAME_FREESTORAGE);
        return DB_NULL_POINTER;
    }
    while (answer_node* node = *head) {
        *head = node->next;
        free_node(node);
    }
    return 0;
}
