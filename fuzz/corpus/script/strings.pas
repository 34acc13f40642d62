var s: string; i: Integer;
begin
  s := '';
  for i := 1 to 100 do s := s + IntToStr(i) + ',';
  s := UpperCase(Copy(s, 2, 50));
  s := Format('%5d|%-8s|%.2f', [i, s, 1.5]);
  s := StringReplace(s, ',', ';', [rfReplaceAll]);
end.
