// Process entry of the game.
int main(int, char**)
{
    return 0;
}
